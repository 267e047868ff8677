/*
 * Presents the end of a ride and leads the player out of it. SetOnUI fills the screen with what
 * was achieved before and locks the buttons; RevealSequence then adds the new missions, their gold
 * and the stars in real time, and unlocks the buttons. The three buttons leave through Leave,
 * which counts the press and may put an interstitial before the exit, while the back key goes to
 * the menu directly. isLeaving_ lets only the first way out take effect.
 */
#include "ride/screens/ResultUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationParsingManager.h"
#include "app/LocalizationTextSetting.h"
#include "app/SceneLoader.h"
#include "app/VondrelManager.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ride/effects/RiderFxController.h"
#include "ride/rider/RiderController.h"
#include "ride/screens/ResultRules.h"
#include "services/AdmobManager.h"

VONDREL_REGISTER(ResultUIController) {
    cls.Field("panel", &ResultUIController::panel)
        .Field("resultText", &ResultUIController::resultText)
        .Field("starImage", &ResultUIController::starImage)
        .Field("checkImage", &ResultUIController::checkImage)
        .Field("missionStarImage", &ResultUIController::missionStarImage)
        .Field("missionText", &ResultUIController::missionText)
        .Field("rewardImage", &ResultUIController::rewardImage)
        .Field("rewardText", &ResultUIController::rewardText)
        .Field("missionClearText", &ResultUIController::missionClearText)
        .Field("totalRewardText", &ResultUIController::totalRewardText)
        .Field("retryButton", &ResultUIController::retryButton)
        .Field("goToMainButton", &ResultUIController::goToMainButton)
        .Field("goToBikeUpgrade", &ResultUIController::goToBikeUpgrade)
        .Field("stageButtonText", &ResultUIController::stageButtonText)
        .Field("isNext", &ResultUIController::isNext)
        .Field("totalReward", &ResultUIController::totalReward)
        .Field("currClearState", &ResultUIController::currClearState)
        .Field("prevClearState", &ResultUIController::prevClearState)
        .Method("CloseUI", &ResultUIController::CloseUI)
        .Method("BackButtonEvent", &ResultUIController::BackButtonEvent);
}

namespace {

constexpr float parkedX = 5000.0f;
constexpr const char* coinSound = "Sounds/UI/result_coin";
constexpr const char* starSound = "Sounds/UI/result_star1";
/// Preference: 1 once the rating request has been shown.
constexpr const char* isReviewKey = "IsReview";

// Set and remove both build their callback here from the same object and method, so CloseUI can
// name the handler SetOnUI installed.
VoidCallback BackHandler(ResultUIController* screen) {
    return VoidCallback::Of(screen, &ResultUIController::BackButtonEvent);
}

// Widgets are optional: these helpers skip a missing one, so a template can do without it.
void SetShown(engine::Graphic* graphic, bool shown) {
    if (graphic != nullptr) {
        graphic->gameObject()->SetActive(shown);
    }
}

void SetColor(engine::Graphic* graphic, const engine::Color& color) {
    if (graphic != nullptr) {
        graphic->color = color;
    }
}

/// A label shows a localised key: through its LocalizationTextSetting, so it follows a
/// change of language, or looked up once when it has none.
void ShowKey(engine::Text* label, const std::string& key) {
    if (label == nullptr) {
        return;
    }
    if (auto* setting = label->GetComponent<LocalizationTextSetting>()) {
        setting->ChangeKey(key);
        return;
    }
    // Without a manager, or without a text for the key, the label shows the key itself.
    const LocalizationParsingManager* manager = LocalizationParsingManager::Instance();
    label->text = manager != nullptr ? manager->LocalizationText(key).value_or(key) : key;
}

/// A scale pulse in real time: up over one duration, back to 1 over another.
void Pulse(engine::Transform* t, float scale, engine::Ease up, engine::Ease down) {
    // The running tween is dropped and the scale put back to 1, so pulses that follow closely do
    // not build on each other. A pulse lasts 0.15 seconds up and 0.15 down.
    engine::Tweens::Kill(t);
    t->localScale = glm::vec3(1.0f);
    engine::Tweens::Scale(t, glm::vec3(scale), ResultRules::pulseDuration)
        .SetEase(up)
        .SetUpdate(true)
        .OnComplete([t, down] {
            engine::Tweens::Scale(t, glm::vec3(1.0f), ResultRules::pulseDuration)
                .SetEase(down)
                .SetUpdate(true);
        });
}

// For the log only: cleared and star collected, but not without a crash, reads "101".
std::string FlagText(const ResultUIController::MissionFlags& flags) {
    std::string text;
    for (const bool f : flags) {
        text += f ? "1" : "0";
    }
    return text;
}

void PlaySound(const char* path) {
    AudioManager::GetSharedInstance()->PlaySimpleSound(path, 1.0f, false);
}

/// What every way out does first: the music and the game's time come back.
void ResumeRide() {
    AudioManager::GetSharedInstance()->ResumeBGM();
    engine::Time::SetTimeScale(1.0f);
}

SceneLoader* Loader() {
    SceneLoader* loader = SceneLoader::Instance();
    if (loader == nullptr) {
        engine::Debug::LogWarning("ResultUIController: no scene loader; the ride stays");
    }
    return loader;
}

void ReloadRide() {
    // Music and time are restored before the load, so that the new scene does not inherit a paused
    // state.
    ResumeRide();
    if (SceneLoader* loader = Loader()) {
        loader->ReloadInGameScene();
    }
}

void ToMenu(bool isUpgrade) {
    ResumeRide();
    if (SceneLoader* loader = Loader()) {
        loader->ChangeMainMenuScene(isUpgrade);
    }
}

}  // namespace

void ResultUIController::Awake() {
    instance = this;
}

void ResultUIController::OnDestroy() {
    // A newer screen may already have taken the instance over in Awake; then it must keep it.
    if (instance == this) {
        instance = nullptr;
    }
}

void ResultUIController::Start() {
    if (retryButton != nullptr) {
        retryButton->onClick.AddListener([this] { OnRetryButton(); });
    }
    if (goToMainButton != nullptr) {
        goToMainButton->onClick.AddListener([this] { OnStageButton(); });
    }
    if (goToBikeUpgrade != nullptr) {
        goToBikeUpgrade->onClick.AddListener([this] { OnUpgradeButton(); });
    }
    CloseUI();
    // a scene starts with the screen hidden: nothing to watch shrinking
    if (panel != nullptr) {
        // Passing true finishes the shrink instead of dropping it, so that its completion step
        // still switches the screen off and parks it.
        engine::Tweens::Kill(panel->transform(), true);
    }
}

// Opens the screen in the state before the ride's rewards: old missions are ticked at once, new
// ones still look open. The coroutine started at the end brings in the rest, so everything it
// builds on must be set before that.
void ResultUIController::SetOnUI(const MissionFlags& curr, const MissionFlags& prev) {
    engine::Debug::Log("ResultUIController.SetOnUI(curr " + FlagText(curr) + ", prev " +
                       FlagText(prev) + ")");
    currClearState = curr;
    prevClearState = prev;
    isOpen_ = true;
    if (panel != nullptr) {
        engine::Tweens::Kill(panel->transform());  // a close still running must not hide it
    }
    gameObject()->SetActive(true);
    transform()->localPosition = glm::vec3(0.0f);
    // the buttons wait for the end of the reveal
    SetButtonsInteractable(false);

    // Saved on opening rather than after the reveal, which takes 5 seconds when all three missions
    // are new.
    UserData::SaveData(true, false);

    AudioManager::GetSharedInstance()->PauseBGM();
    const RiderController* rider = RiderController::Instance();
    if (rider != nullptr && rider->riderFxCtrl != nullptr) {
        rider->riderFxCtrl->SetMotorSfxEnabled(false);
    }

    if (panel != nullptr) {
        engine::Tweens::Scale(panel->transform(), glm::vec3(1.0f), ResultRules::panelPopDuration)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true);
    }

    ShowKey(resultText, ResultRules::TitleKey(curr, prev));
    const UserData* profile = UserData::Instance();
    // Without a profile the index is -1, which IsNextStage refuses, so the stage button then leads
    // to the menu.
    const int stageIndex = profile != nullptr ? profile->selectedStageIndex : -1;
    const int difficulty =
        profile != nullptr ? static_cast<int>(profile->selectedDifficultyIndex) : 0;
    // Kept in a member because OnStageButton acts on it later; the label and the action come from
    // the same decision.
    isNext = ResultRules::IsNextStage(curr, stageIndex);
    ShowKey(stageButtonText, ResultRules::StageButtonKey(isNext));

    // Starts at the gold picked up on the ride; RevealSequence adds each new mission's reward to
    // it. With 120 gold and a reward of 50, two new missions take the text from x120 to x170 and
    // x220.
    totalReward = rider != nullptr ? rider->CurrentGameGold() : 0;
    ShowTotal();

    // The stars are hidden even for old missions, as the reveal counts them all up again.
    for (engine::Image* star : starImage) {
        SetShown(star, false);
    }
    const std::string reward = ResultRules::AmountText(ResultRules::MissionReward(difficulty));
    for (size_t i = 0; i < curr.size(); ++i) {
        // A row shows either its tick and clear text or its reward, depending on whether the
        // mission was achieved before this ride.
        SetShown(checkImage[i], prev[i]);
        SetRowColor(i, prev[i]);
        SetShown(rewardImage[i], !prev[i]);
        SetShown(rewardText[i], !prev[i]);
        SetShown(missionClearText[i], prev[i]);
        if (!prev[i] && rewardText[i] != nullptr) {
            rewardText[i]->text = reward;
        }
    }

    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    StartCoroutine(RevealSequence(curr, prev));
}

// The flags are taken by value because the coroutine outlives the call that starts it; references
// could point to arrays that are gone after the first wait.
engine::Routine ResultUIController::RevealSequence(MissionFlags curr, MissionFlags prev) {
    co_await engine::WaitForSecondsRealtime{ResultRules::firstDelay};
    const UserData* profile = UserData::Instance();
    // The difficulty is looked up as in SetOnUI, so the gold added matches the amount written in
    // the rows.
    const int reward = ResultRules::MissionReward(
        profile != nullptr ? static_cast<int>(profile->selectedDifficultyIndex) : 0);
    const MissionFlags fresh = ResultRules::NewMissions(curr, prev);
    for (size_t i = 0; i < fresh.size(); ++i) {
        if (!fresh[i]) {
            continue;  // achieved before, or not at all: no count, no wait
        }
        if (engine::Image* check = checkImage[i]) {
            check->gameObject()->SetActive(true);
            engine::Transform* t = check->transform();
            engine::Tweens::Kill(t);
            // The tick grows from nothing, and OutBack carries it a little past full size before
            // it settles.
            t->localScale = glm::vec3(0.0f);
            engine::Tweens::Scale(t, glm::vec3(1.0f), ResultRules::checkPopDuration)
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
        }
        SetRowColor(i, true);
        // Only the number on the screen grows here; this sequence writes nothing to the profile.
        totalReward += reward;
        ShowTotal();
        PlaySound(coinSound);
        if (totalRewardText != nullptr) {
            Pulse(totalRewardText->transform(), ResultRules::totalPulseScale, engine::Ease::OutQuad,
                  engine::Ease::InQuad);
        }
        co_await engine::WaitForSecondsRealtime{ResultRules::missionDelay};
    }
    // Old and new missions count together, and the stars fill from the first image on whichever
    // missions they stand for: flags 1, 0, 1 light the first two.
    const int count = ResultRules::StarCount(curr, prev);
    for (int i = 0; i < count && i < static_cast<int>(starImage.size()); ++i) {
        engine::Image* star = starImage[static_cast<size_t>(i)];
        SetShown(star, true);
        PlaySound(starSound);
        if (star != nullptr) {
            Pulse(star->transform(), ResultRules::starPulseScale, engine::Ease::Linear,
                  engine::Ease::Linear);
        }
        // The next star starts as this one's pulse ends, since two times 0.15 seconds make up the
        // 0.3 second wait.
        co_await engine::WaitForSecondsRealtime{ResultRules::starDelay};
    }
    co_await engine::WaitForSecondsRealtime{ResultRules::beforeButtonsDelay};
    // The back key works during the reveal. Once it has started the exit, the buttons must stay
    // locked.
    if (!isLeaving_) {
        SetButtonsInteractable(true);
    }
}

void ResultUIController::SetRowColor(size_t row, bool achieved) {
    // White leaves a widget's own colours as they are; an open mission is dimmed to an opaque
    // grey.
    const engine::Color color =
        achieved ? engine::Color::White() : engine::Color(greyLevel, greyLevel, greyLevel, 1.0f);
    SetColor(missionStarImage[row], color);
    SetColor(missionText[row], color);
    SetColor(rewardImage[row], color);
    SetColor(rewardText[row], color);
}

void ResultUIController::ShowTotal() {
    if (totalRewardText != nullptr) {
        totalRewardText->text = ResultRules::AmountText(totalReward);
    }
}

void ResultUIController::SetButtonsInteractable(bool on) {
    // Affects only the buttons; the back key is held off by isLeaving_ instead.
    for (engine::Button* button : {retryButton, goToMainButton, goToBikeUpgrade}) {
        if (button != nullptr) {
            button->interactable = on;
        }
    }
}

// Settles one counted press, then runs exit directly or hands it to the advert. The count lives in
// the app root so that it outlasts this scene. Without a root each press counts from 0, reaches
// only 1 and shows no advert.
void ResultUIController::Leave(std::function<void()> exit) {
    VondrelManager* root = VondrelManager::Instance();
    const bool isReview = engine::PlayerPrefs::GetInt(isReviewKey, 0) == 1;
    const ResultRules::InterstitialStep step =
        ResultRules::CountPress(isReview, root != nullptr ? root->interstitialCount : 0);
    // The new count is stored before the exit runs, because the exit changes the scene.
    if (root != nullptr) {
        root->interstitialCount = step.count;
    }
    if (step.show) {
        // the exit runs when the advert closes, or at once when none is loaded
        AdmobManager::GetSharedInstance()->ShowInterstitial(std::move(exit));
        // The exit has been handed over; running it here as well would start the scene change
        // twice.
        return;
    }
    exit();
}

void ResultUIController::OnRetryButton() {
    if (isLeaving_) {
        return;
    }
    // Set before Leave, since an advert can delay the exit and a second press in that time must
    // not count or start another one.
    isLeaving_ = true;
    SetButtonsInteractable(false);
    Leave(ReloadRide);
}

void ResultUIController::OnStageButton() {
    if (isLeaving_) {
        return;
    }
    isLeaving_ = true;
    SetButtonsInteractable(false);
    if (isNext) {
        if (UserData* profile = UserData::Instance()) {
            // The selection moves on before the ride reloads, so that the reload starts the next
            // stage: index 4 becomes 5. isNext has already made sure that the new index stays
            // below 20.
            ++profile->selectedStageIndex;
            Stage* next = ResultRules::StageState(*profile, profile->selectedStageIndex);
            // Only a locked stage is changed; one in another state keeps it.
            if (next != nullptr && *next == Stage::Lock) {
                *next = Stage::Unlock;
            }
            // Saved before Leave, so that the new selection and the unlocked stage are kept even
            // if the app is closed during an advert.
            UserData::SaveData(false, false);
        }
        Leave(ReloadRide);
        return;
    }
    // No next stage, because the ride failed or this was the last one: back to the menu, without
    // asking for the upgrade view.
    Leave([] { ToMenu(false); });
}

void ResultUIController::OnUpgradeButton() {
    if (isLeaving_) {
        return;
    }
    isLeaving_ = true;
    SetButtonsInteractable(false);
    // Leads to the same place as the back key, but as a counted press that may show an advert
    // first.
    Leave([] { ToMenu(true); });
}

void ResultUIController::BackButtonEvent() {
    if (isLeaving_) {
        return;
    }
    // no interstitial and no count: straight to the garage
    isLeaving_ = true;
    SetButtonsInteractable(false);
    ToMenu(true);
}

// Hides the screen and gives up the back key. It does not touch music or time, which the ways out
// restore through ResumeRide.
void ResultUIController::CloseUI() {
    isOpen_ = false;
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
    // Switching off and parking wait for the end of the shrink, as an inactive screen would not
    // show it.
    const auto park = [this] {
        gameObject()->SetActive(false);
        transform()->localPosition = glm::vec3(parkedX, 0.0f, 0.0f);
    };
    if (panel == nullptr) {
        park();
        return;
    }
    // A pop-in still running would pull the scale back towards 1.
    engine::Tweens::Kill(panel->transform());
    engine::Tweens::Scale(panel->transform(), glm::vec3(0.0f), ResultRules::panelPopDuration)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .OnComplete(park);
}
