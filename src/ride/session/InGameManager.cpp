/*
 * Runs a ride as a small state machine over a few shared fields. Start builds the stage, and the
 * builder calls back into SetCurrentStageInfo or LeaveWithoutStage before Start goes on, so the
 * clock is set before the countdown needs it. Update then counts down and measures progress until
 * isTimeOver, isGameOver, an open tutorial or a dead rider stops it. ProcessGameOver and
 * LeaveWithoutStage both claim isGameOver, so a ride ends through one of them. savedGold_ and
 * lastSaveTime_ let the saving paths write the profile only when its gold has changed.
 */
#include "ride/session/InGameManager.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/SceneLoader.h"
#include "app/VondrelManager.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "ride/effects/InGameCameraController.h"
#include "ride/hud/InGameUIController.h"
#include "ride/rider/RiderController.h"
#include "ride/screens/PauseUIController.h"
#include "ride/screens/ResultUIController.h"
#include "ride/screens/ReviveUIController.h"
#include "ride/screens/ShieldUIController.h"
#include "ride/session/SessionClock.h"
#include "ride/stage/BackgroundManager.h"
#include "screens/TutorialUIController.h"

using GameTheme = UserConfig::GameTheme;
using GameDifficulty = UserConfig::GameDifficulty;

// The strings are the registered names and do not follow a rename of the member. Two already
// differ from their fields in case, "IsTimeOver" and "IsTutorialOpened". "BackButtonEvent" is also
// the name Awake gives to its callback, so the two strings belong together.
VONDREL_REGISTER(InGameManager) {
    cls.Field("crashCount", &InGameManager::crashCount)
        .Field("remainGameTime", &InGameManager::remainGameTime)
        .Field("stageLength", &InGameManager::stageLength)
        .Field("isGameOver", &InGameManager::isGameOver)
        .Field("currentProgress", &InGameManager::currentProgress)
        .Field("IsTimeOver", &InGameManager::isTimeOver)
        .Field("IsTutorialOpened", &InGameManager::isTutorialOpened)
        .Field("isTest", &InGameManager::isTest)
        .Field("testTheme", &InGameManager::testTheme)
        .Field("testDifficulty", &InGameManager::testDifficulty)
        .Field("testStageIndex", &InGameManager::testStageIndex)
        .Field("testBikeType", &InGameManager::testBikeType)
        .Field("testEngineLevel", &InGameManager::testEngineLevel)
        .Field("testHandlingLevel", &InGameManager::testHandlingLevel)
        .Field("testBoostLevel", &InGameManager::testBoostLevel)
        .Field("prevClearState", &InGameManager::prevClearState)
        .Field("currClearState", &InGameManager::currClearState)
        .Method("BackButtonEvent", &InGameManager::BackButtonEvent)
        .Method("ProcessGameOver", &InGameManager::ProcessGameOver)
        .Method("ProcessCrashPenalty", &InGameManager::ProcessCrashPenalty)
        .Method("Revive", &InGameManager::Revive);
}

namespace {

struct Selection {
    GameTheme theme;
    GameDifficulty difficulty;
    int stageIndex;
};

// Falls back to the first stage of WheatField on Easy when there is no profile, so a ride scene
// can still build something. The values are copied, so a later change of the profile's selection
// does not reach a Selection already taken.
Selection ProfileSelection() {
    const UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return {GameTheme::WheatField, GameDifficulty::Easy, 0};
    }
    return {profile->selectedTheme, profile->selectedDifficultyIndex, profile->selectedStageIndex};
}

/// The mission flags of the profile's selected stage, or nullptr (and a log line) when
/// the selection names no stage of the profile.
StageInfo::StarFlags* SelectedStageFlags(UserData& profile, StageInfo** info) {
    const int theme = static_cast<int>(profile.selectedTheme);
    const int difficulty = static_cast<int>(profile.selectedDifficultyIndex);
    const int stage = profile.selectedStageIndex;
    // The order of these tests matters: the difficulty limit is read from stageUnlockInfo[theme],
    // which may be indexed only once theme is known to be in range.
    if (theme < 0 || theme >= static_cast<int>(profile.stageUnlockInfo.size()) || difficulty < 0 ||
        difficulty >=
            static_cast<int>(profile.stageUnlockInfo[static_cast<size_t>(theme)].size())) {
        engine::Debug::LogWarning("InGameManager: the selected theme " + std::to_string(theme) +
                                  " / difficulty " + std::to_string(difficulty) +
                                  " has no stage record; the clear is not recorded");
        return nullptr;
    }
    StageInfo& record =
        profile.GetStageInfo(profile.selectedTheme, profile.selectedDifficultyIndex);
    // Both arrays are checked because the caller uses the same index twice: the returned flags lie
    // in stageStar, and ProcessGameOver also writes stageUnlock. *info is set only on success, and
    // both pointers lead into the profile itself, so writing through them changes what the next
    // save stores.
    if (stage < 0 || stage >= static_cast<int>(record.stageStar.size()) ||
        stage >= static_cast<int>(record.stageUnlock.size())) {
        engine::Debug::LogWarning("InGameManager: the selected stage " + std::to_string(stage) +
                                  " is not a stage of its theme; the clear is not recorded");
        return nullptr;
    }
    *info = &record;
    return &record.stageStar[static_cast<size_t>(stage)];
}

}  // namespace

void InGameManager::Awake() {
    engine::Application::SetTargetFrameRate(60);
    AndroidBackButtonManager* back = AndroidBackButtonManager::GetSharedInstance();
    // Clearing first drops handlers registered before this scene, so the back key reaches this
    // ride's handler and not an older one.
    back->ClearBackButtonEvent();
    // the stack outlives the scene: the handler finds the live manager when it runs
    back->SetBackButtonEvent(VoidCallback::Named(this, "BackButtonEvent", [] {
        if (InGameManager* manager = InGameManager::Instance()) {
            manager->BackButtonEvent();
        }
    }));
}

void InGameManager::OnDestroy() {
    // leaving the ride (restart, menu, quit) keeps the gold picked up so far
    SaveEarnings();
}

void InGameManager::Start() {
    const Selection profileSelection = ProfileSelection();
    // The test selection decides which background is built and whether the tutorial opens;
    // profileSelection is kept apart for the shield check below.
    const Selection selection =
        isTest ? Selection{testTheme, testDifficulty, testStageIndex} : profileSelection;
    // The gold held at the start is the baseline SaveEarnings compares with. Without it the first
    // check would see the player's old gold as new earnings and save for nothing.
    if (const UserData* profile = UserData::Instance()) {
        savedGold_ = profile->gold;
        UserData::PrepareSave();  // the ride's saves of its gold then allocate nothing
    }
    lastSaveTime_ = engine::Time::unscaledTime();

    // This call must come before the first countdown frame: it sets remainGameTime and stageLength
    // through SetCurrentStageInfo. Until then remainGameTime is 0 by default and Update returns
    // early.
    if (BackgroundManager* background = BackgroundManager::Instance()) {
        background->GenerateBackground(selection.theme, selection.difficulty, selection.stageIndex);
    }
    AudioManager::GetSharedInstance()->PlayBGM(1, 1.0f);

    if (SessionClock::IsTutorialStage(static_cast<int>(selection.theme),
                                      static_cast<int>(selection.difficulty),
                                      selection.stageIndex)) {
        StartCoroutine(OpenTutorialAfterDelay());
    }
    // the shield offer looks at the profile's selection, also in test mode
    if (SessionClock::ChecksShieldOffer(static_cast<int>(profileSelection.theme),
                                        static_cast<int>(profileSelection.difficulty),
                                        profileSelection.stageIndex)) {
        StartCoroutine(OfferShieldAfterDelay());
    }

    InGameCameraController* camera = InGameCameraController::Instance();
    RiderController* rider = RiderController::Instance();
    if (camera != nullptr && rider != nullptr) {
        camera->targetTransform = rider->transform();
    }
}

void InGameManager::Update() {
    const RiderController* rider = RiderController::Instance();
    const bool riderDead =
        rider != nullptr && rider->DriveState() == RiderController::RiderDriveState::Die;
    // Written as !(x > 0) so that a clock that is not a number stops here as well as one at 0.
    // Returning here also pauses the periodic save, so time-out, clear, application pause and
    // OnDestroy save on their own.
    if (riderDead || isTimeOver || isGameOver || isTutorialOpened || !(remainGameTime > 0.0f)) {
        return;
    }
    // With 0.010 s left and a frame of 0.016 s, Tick gets -0.006, returns 0 and reports the
    // time-out.
    const SessionClock::Countdown tick =
        SessionClock::Tick(remainGameTime, engine::Time::deltaTime());
    remainGameTime = tick.remainGameTime;
    // A rider at z = 250 on a stage of length 1000 gives 0.25. Without a rider, or with a length
    // of 0, the result is 0.
    currentProgress =
        SessionClock::Progress(rider != nullptr ? rider->PlayerPos().z : 0.0f, stageLength);
    // Setting isTimeOver makes the following frames return at the top, so the offer opens once per
    // time-out. Revive clears the flag and lets the clock run again.
    if (tick.isTimeOver) {
        isTimeOver = true;
        SaveEarnings();
        if (ReviveUIController* revive = ReviveUIController::Instance()) {
            revive->SetOnUI(currentProgress);
        }
    }
    // Runs on the time-out frame too, so the display gets the final 0 and does not stay at the
    // last positive value.
    if (InGameUIController* hud = InGameUIController::Instance()) {
        hud->SetRemainGameTimeUI(remainGameTime, currentProgress);
    }
    // Uses unscaled time, so a changed time scale does not stretch the interval. A save or check
    // at 10.0 s allows the next from 12.0 s on. After a time-out in this same frame the interval
    // has just restarted, so there is no second save.
    if (engine::Time::unscaledTime() - lastSaveTime_ >= earningsSaveInterval) {
        SaveEarnings();
    }
}

void InGameManager::SetCurvedShaderValue(const std::vector<engine::Renderer*>& renderers,
                                         float valueX, float valueY) {
    for (const engine::Renderer* renderer : renderers) {
        if (renderer == nullptr) {
            continue;
        }
        // Renderers may share a material, which is then written more than once with the same
        // values; the result is the same.
        for (engine::Material* material : renderer->sharedMaterials) {
            if (material != nullptr) {
                material->SetFloat("_QOffset", valueX);
                material->SetFloat("_yOffset", valueY);
            }
        }
    }
}

void InGameManager::SetCurrentStageInfo(float gameTime, float length) {
    remainGameTime = gameTime;
    stageLength = length;
}

// The new count is also the number of seconds taken. From 30 s, four crashes leave 29, 27, 24 and
// 21 s, as the count stays at 3. With 2 s left and two crashes counted, the third would give -1
// and is raised to 0.01 s, so the time-out still comes from Update.
void InGameManager::ProcessCrashPenalty() {
    const SessionClock::Penalty p = SessionClock::CrashPenalty(crashCount, remainGameTime);
    crashCount = p.crashCount;
    remainGameTime = p.remainGameTime;
}

// Update needs both the cleared flag and a clock above 0 to run again. With the count back at 0
// the next crash costs 1 s. isGameOver is left alone, so a ride that has ended stays ended.
void InGameManager::Revive() {
    isTimeOver = false;
    crashCount = 0;
    remainGameTime = UserConfig::reviveBonusTime;
}

void InGameManager::BackButtonEvent() {
    if (PauseUIController* pause = PauseUIController::Instance()) {
        pause->SetOnUI(currentProgress);
    }
}

void InGameManager::OnApplicationPause(bool paused) {
    if (!paused) {
        return;  // resuming does nothing: the pause screen stays until the player closes it
    }
    // Gold is stored before the pause screen opens, because the system may end a background app
    // without calling it again.
    SaveEarnings();
    BackButtonEvent();
}

void InGameManager::ProcessGameOver() {
    if (isGameOver) {
        return;  // one clear per ride, one result screen
    }
    // Set before the rest so that a second call returns above and Update stops the clock, even
    // while the result screen is still waiting for its delay.
    isGameOver = true;
    if (InGameUIController* hud = InGameUIController::Instance()) {
        hud->SetOnGameOverUI(true);
    }
    UserData* profile = UserData::Instance();
    StageInfo* record = nullptr;
    StageInfo::StarFlags* flags =
        profile != nullptr ? SelectedStageFlags(*profile, &record) : nullptr;
    // Non-null flags imply a profile and a filled record, so both are used below without another
    // check. With null flags nothing is recorded or paid, but the result screen still opens with
    // the flags as they stand.
    if (flags != nullptr) {
        const RiderController* rider = RiderController::Instance();
        const bool crashed = rider != nullptr && rider->IsCrashed();
        const bool earnedStar = rider != nullptr && rider->isEarnedStar;
        // Copied by value before *flags is overwritten; the payout and the result screen both need
        // the state from before this clear.
        prevClearState = *flags;
        record->stageUnlock[static_cast<size_t>(profile->selectedStageIndex)] = Stage::Clear;
        currClearState = SessionClock::ClearFlags(prevClearState, crashed, earnedStar);
        *flags = currClearState;
        const int difficulty = static_cast<int>(profile->selectedDifficultyIndex);
        // Pays only for flags that turn from false to true. Going from {true, false, false} to
        // {true, true, true} gives 2 stars and twice the reward; repeating the same clear gives
        // nothing.
        const SessionClock::Payout pay = SessionClock::MissionPayout(
            prevClearState, currClearState,
            UserConfig::missionClearReward[static_cast<size_t>(difficulty)]);
        profile->star += pay.star;
        profile->gold += pay.gold;
        // what the clear earned is stored now; the result screen stores it again
        UserData::SaveData(false, false);
        // Bringing the baseline up to date keeps the save in OnDestroy from writing the same gold
        // again.
        savedGold_ = profile->gold;
        lastSaveTime_ = engine::Time::unscaledTime();
    }
    StartCoroutine(OpenResultAfterDelay());
}

// Claiming isGameOver stops the countdown and turns a later ProcessGameOver into a no-op while the
// menu loads. After a clear this call does nothing, so a result already on its way is not cut off.
void InGameManager::LeaveWithoutStage(const std::string& reason) {
    if (isGameOver) {
        return;
    }
    isGameOver = true;  // no clear, no result screen, no mission paid
    engine::Debug::LogError("InGameManager: " + reason + "; the ride ends and the menu opens");
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->ChangeMainMenuScene(false);
    }
}

void InGameManager::SaveEarnings() {
    // Restarted even when nothing is written, so with unchanged gold Update comes back here once
    // per interval and not on every frame.
    lastSaveTime_ = engine::Time::unscaledTime();
    const UserData* profile = UserData::Instance();
    if (profile == nullptr || profile->gold == savedGold_) {
        return;
    }
    UserData::SaveData(false, false);
    savedGold_ = profile->gold;
}

engine::Routine InGameManager::OpenTutorialAfterDelay() {
    co_await engine::WaitForSeconds{SessionClock::tutorialDelay};
    TutorialUIController* tutorial = TutorialUIController::Instance();
    if (tutorial == nullptr) {
        co_return;  // without the overlay the ride goes on
    }
    // Raised before the overlay opens, so that a close callback lowers it afterwards and the clock
    // cannot stay stopped. The callback captures nothing and looks the manager up, so it does not
    // depend on this object still being alive.
    isTutorialOpened = true;
    tutorial->SetOnUI(true, [] {
        if (InGameManager* manager = InGameManager::Instance()) {
            manager->isTutorialOpened = false;
        }
    });
}

engine::Routine InGameManager::OfferShieldAfterDelay() {
    co_await engine::WaitForSeconds{SessionClock::shieldOfferDelay};
    VondrelManager* root = VondrelManager::Instance();
    if (root == nullptr) {
        co_return;
    }
    const Selection current = ProfileSelection();
    // The offer appears only when this stage equals the one remembered last. A first ride on a
    // stage just stores it; a restart then matches. Stages that skip this coroutine leave the
    // memory untouched, so riding one of them in between does not break a match.
    if (root->prevTheme == current.theme && root->prevDifficulty == current.difficulty &&
        root->prevStageIndex == current.stageIndex) {
        if (ShieldUIController* shield = ShieldUIController::Instance()) {
            engine::Time::SetTimeScale(0.0f);
            shield->SetOnUI();
        }
    }
    // Stored after the comparison; storing first would make every ride look like a repeat.
    root->prevTheme = current.theme;
    root->prevDifficulty = current.difficulty;
    root->prevStageIndex = current.stageIndex;
}

engine::Routine InGameManager::OpenResultAfterDelay() {
    co_await engine::WaitForSeconds{SessionClock::resultDelay};
    if (ResultUIController* result = ResultUIController::Instance()) {
        // The flags are read after the wait, with the new state as the first argument and the old
        // one as the second.
        result->SetOnUI(currClearState, prevClearState);
    }
}
