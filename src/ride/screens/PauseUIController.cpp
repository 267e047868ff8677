/*
 * Runs the pause screen from opening to resuming or leaving the ride. SetOnUI stops time and
 * sound, resets the widgets and starts the Reveal coroutine; CloseUI restores time and sound,
 * stops that coroutine and lets HidePanel shrink the panel before the object is switched off.
 * Because the time scale is 0 while the screen is open, its tweens and waits must run in real
 * time. The flags closing_ and leaving_ make the resume, restart and menu buttons ignore presses
 * once the screen is on its way out.
 */
#include "ride/screens/PauseUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/SceneLoader.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ride/effects/RiderFxController.h"
#include "ride/rider/RiderController.h"
#include "ride/screens/ResultUIController.h"
#include "ride/screens/ReviveUIController.h"
#include "ride/screens/ShieldUIController.h"

VONDREL_REGISTER(PauseUIController) {
    cls.Field("panel", &PauseUIController::panel)
        .Field("starImage", &PauseUIController::starImage)
        .Field("progressCursorImage", &PauseUIController::progressCursorImage)
        .Field("resumeButton", &PauseUIController::resumeButton)
        .Field("restartButton", &PauseUIController::restartButton)
        .Field("goToMainButton", &PauseUIController::goToMainButton)
        .Field("bgmButton", &PauseUIController::bgmButton)
        .Field("bgmOnImage", &PauseUIController::bgmOnImage)
        .Field("bgmOffImage", &PauseUIController::bgmOffImage)
        .Field("sfxButton", &PauseUIController::sfxButton)
        .Field("sfxOnImage", &PauseUIController::sfxOnImage)
        .Field("sfxOffImage", &PauseUIController::sfxOffImage);
}

namespace {

constexpr float kPanelTime = 0.15f;

bool IsShowing(const engine::Component* screen) {
    return screen != nullptr && screen->gameObject()->activeInHierarchy();
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// A scene without a rider, or a rider without effects, has no motor to switch and is passed over.
void SetMotorSound(bool on) {
    RiderController* rider = RiderController::Instance();
    if (rider != nullptr && rider->riderFxCtrl != nullptr) {
        rider->riderFxCtrl->SetMotorSfxEnabled(on);
    }
}

// Setting and removing the back handler both build the callback here from the same object and
// method, so the removal names the one that was set.
VoidCallback BackHandler(PauseUIController* pause) {
    return VoidCallback::Of(pause, &PauseUIController::BackButtonEvent);
}

}  // namespace

float PauseUIController::CursorX(float progress) {
    // The range is centred on 0: progress 0 gives -250, 0.5 gives 0 and 1 gives 250. Nothing
    // clamps the value, so a progress outside 0 to 1 puts the cursor beyond those ends.
    return progress * cursorTravel - cursorTravel / 2.0f;
}

int PauseUIController::StarCount() {
    UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return 0;
    }
    // A negative value turns into a huge size_t here, so the upper bound checks below reject it as
    // well.
    const auto theme = static_cast<size_t>(profile->selectedTheme);
    const auto difficulty = static_cast<size_t>(profile->selectedDifficultyIndex);
    const int stage = profile->selectedStageIndex;
    if (theme >= profile->stageUnlockInfo.size() ||
        difficulty >= profile->stageUnlockInfo[theme].size()) {
        engine::Debug::LogWarning(
            "PauseUIController: the selected theme or difficulty has no "
            "stage record; no stars shown");
        return 0;
    }
    // The record is fetched only after both indexes are known to be in range.
    const StageInfo& info =
        profile->GetStageInfo(profile->selectedTheme, profile->selectedDifficultyIndex);
    // The stage stays an int until it has passed this check, so a negative index needs its own
    // test.
    if (stage < 0 || static_cast<size_t>(stage) >= info.stageStar.size()) {
        engine::Debug::LogWarning("PauseUIController: the selected stage " + std::to_string(stage) +
                                  " is not a stage of its theme");
        return 0;
    }
    int count = 0;
    for (const bool achieved : info.stageStar[static_cast<size_t>(stage)]) {
        count += achieved ? 1 : 0;
    }
    return count;
}

void PauseUIController::Awake() {
    instance = this;
}

void PauseUIController::OnDestroy() {
    // Another screen may have taken the instance over in its Awake; only the current holder clears
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

void PauseUIController::OnEnable() {
    // OnEnable comes again with every reopening. Without this guard each button would gain another
    // listener, and one press would then switch the music twice, and the opening screen would
    // start to hide itself.
    if (bound_) {
        return;
    }
    bound_ = true;
    if (resumeButton != nullptr) {
        resumeButton->onClick.AddListener([this] { OnResume(); });
    }
    if (restartButton != nullptr) {
        restartButton->onClick.AddListener([this] { OnRestart(); });
    }
    if (goToMainButton != nullptr) {
        goToMainButton->onClick.AddListener([this] { OnGoToMain(); });
    }
    if (bgmButton != nullptr) {
        bgmButton->onClick.AddListener([this] { OnBgm(); });
    }
    if (sfxButton != nullptr) {
        sfxButton->onClick.AddListener([this] { OnSfx(); });
    }
    RefreshSwitches();
    HidePanel();  // the first hiding leaves time scale and music alone
}

bool PauseUIController::IsOpen() const {
    // An active screen can still be closing, or still be parked because Reveal has not yet moved
    // it to the centre; neither counts as open.
    return gameObject()->activeInHierarchy() && !closing_ &&
           transform()->localPosition.x != parkedX;
}

// Covers each object this screen animates. A tween left running would go on changing a scale or
// position that SetOnUI has just reset.
void PauseUIController::KillTweens() {
    if (panel != nullptr) {
        engine::Tweens::Kill(panel->transform());
    }
    for (engine::Image* star : starImage) {
        if (star != nullptr) {
            engine::Tweens::Kill(star->transform());
        }
    }
    if (progressCursorImage != nullptr) {
        engine::Tweens::Kill(progressCursorImage->rectTransform());
    }
}

void PauseUIController::HidePanel() {
    // Set before the shrink starts, so that button presses during its 0.15 seconds are ignored.
    closing_ = true;
    engine::GameObject* screen = gameObject();
    // Runs when the shrink ends, or at once without a panel. The object is kept in a local so that
    // the callback needs nothing else from this controller.
    auto hide = [screen] {
        screen->SetActive(false);
        screen->transform()->localPosition = glm::vec3(parkedX, 0.0f, 0.0f);
    };
    if (panel == nullptr) {
        hide();
        return;
    }
    // A panel still growing from the opening would otherwise work against the shrink.
    engine::Tweens::Kill(panel->transform());
    engine::Tweens::Scale(panel->transform(), glm::vec3(0.0f), kPanelTime)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .OnComplete(hide);
}

void PauseUIController::SetOnUI(float progress) {
    // The check comes before anything is changed, so a refused pause leaves time, music and back
    // handler as they were.
    if (IsShowing(ShieldUIController::Instance()) || IsShowing(ReviveUIController::Instance()) ||
        IsShowing(ResultUIController::Instance())) {
        return;
    }
    engine::Time::SetTimeScale(0.0f);
    // The first activation can run OnEnable, whose HidePanel sets closing_ and starts a shrink.
    // That is why the flags are cleared after this line and the tweens are killed further down.
    gameObject()->SetActive(true);
    closing_ = false;
    leaving_ = false;
    AudioManager::GetSharedInstance()->PauseBGM();
    SetMotorSound(false);
    // a closing (or first) hiding still under way must not hide the screen again
    KillTweens();
    for (engine::Image* star : starImage) {
        if (star != nullptr) {
            star->gameObject()->SetActive(false);
            // A star whose pulse was cut short by an earlier close would otherwise start at a size
            // between 1 and 1.2.
            star->transform()->localScale = glm::vec3(1.0f);
        }
    }
    if (progressCursorImage != nullptr) {
        // The cursor waits at the left end, x -250, until Reveal slides it to the real progress.
        progressCursorImage->rectTransform()->anchoredPosition =
            glm::vec2(CursorX(0.0f), cursorStartY);
    }
    const int starCount = StarCount();
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    // Opening the screen again while a reveal is running must not leave two of them showing stars.
    StopCoroutine(revealRoutine_);
    revealRoutine_ = StartCoroutine(Reveal(progress, starCount));
}

// The panel pops in first, then the stars come one by one, then the cursor moves. With three stars
// the cursor starts after 0.3 + 3 × 0.3 + 0.1 = 1.3 seconds and slides for another 0.5.
engine::Routine PauseUIController::Reveal(float progress, int starCount) {
    transform()->localPosition = glm::vec3(0.0f);
    if (panel != nullptr) {
        engine::Tweens::Scale(panel->transform(), glm::vec3(1.0f), kPanelTime)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime{0.3f};
    // The count comes from the profile and the images from the scene, so the loop stops at the
    // shorter of the two.
    for (int i = 0; i < starCount && i < static_cast<int>(starImage.size()); ++i) {
        engine::Image* star = starImage[static_cast<size_t>(i)];
        if (star != nullptr) {
            star->gameObject()->SetActive(true);
            engine::Transform* t = star->transform();
            // Growing and shrinking take 0.15 seconds each, which fills the 0.3 second wait below,
            // so one star has settled when the next appears.
            engine::Tweens::Scale(t, glm::vec3(1.2f), 0.15f)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(true)
                .OnComplete([t] {
                    engine::Tweens::Scale(t, glm::vec3(1.0f), 0.15f)
                        .SetEase(engine::Ease::Linear)
                        .SetUpdate(true);
                });
        }
        co_await engine::WaitForSecondsRealtime{0.3f};
    }
    co_await engine::WaitForSecondsRealtime{0.1f};
    if (progressCursorImage != nullptr) {
        engine::UiTweens::AnchorPosX(progressCursorImage->rectTransform(), CursorX(progress), 0.5f)
            .SetEase(engine::Ease::InOutQuad)
            .SetUpdate(true);
    }
}

void PauseUIController::CloseUI() {
    engine::Time::SetTimeScale(1.0f);
    AudioManager::GetSharedInstance()->ResumeBGM();
    SetMotorSound(true);
    // A reveal still waiting would go on to show stars and move the cursor on a closing screen.
    StopCoroutine(revealRoutine_);
    revealRoutine_ = {};
    HidePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void PauseUIController::BackButtonEvent() {
    CloseUI();
}

void PauseUIController::OnResume() {
    if (closing_ || leaving_) {
        return;
    }
    engine::Time::SetTimeScale(1.0f);
    CloseUI();
}

void PauseUIController::OnRestart() {
    if (closing_ || leaving_) {
        return;
    }
    // Set before the load is asked for, so a second press cannot ask for another. SetOnUI clears
    // it at the next opening.
    leaving_ = true;
    AudioManager::GetSharedInstance()->ResumeBGM();
    engine::Time::SetTimeScale(1.0f);
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->ReloadInGameScene();
    }
}

void PauseUIController::OnGoToMain() {
    if (closing_ || leaving_) {
        return;
    }
    leaving_ = true;
    AudioManager::GetSharedInstance()->ResumeBGM();
    // The time scale is put back before the scene changes, so that the menu does not start with
    // time stopped.
    engine::Time::SetTimeScale(1.0f);
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->ChangeMainMenuScene(false);
    }
}

void PauseUIController::OnBgm() {
    AudioManager* audio = AudioManager::GetSharedInstance();
    // The new state is derived from the audio manager's current one; this screen keeps no copy
    // that could drift from it.
    audio->SetMute(!audio->IsBgmMute());
    RefreshSwitches();
}

void PauseUIController::OnSfx() {
    AudioManager* audio = AudioManager::GetSharedInstance();
    audio->SetSfxMute(!audio->IsSfxMute());
    RefreshSwitches();
}

// Each switch is a pair of images of which one is shown. Both are set from the manager's state, on
// first enabling and after each press.
void PauseUIController::RefreshSwitches() {
    const AudioManager* audio = AudioManager::GetSharedInstance();
    SetShown(bgmOnImage, !audio->IsBgmMute());
    SetShown(bgmOffImage, audio->IsBgmMute());
    SetShown(sfxOnImage, !audio->IsSfxMute());
    SetShown(sfxOffImage, audio->IsSfxMute());
}
