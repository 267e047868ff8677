/*
 * Freezes the ride, reveals the revive offer step by step, then turns one choice into a paid
 * continue or the result screen. SetOnUI sets up the frozen state and starts the reveal coroutine,
 * which hands over to the cursor tween, whose completion wakes the buttons. Paying and declining
 * both clear isOpen_ first and end through CloseUI, which stops whatever part of the reveal is
 * still running. CloseUI leaves the time scale and the grey filter alone: paying restores them
 * itself, while declining keeps them under the result screen.
 */
#include "ride/screens/ReviveUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/LocalizationTextSetting.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ride/effects/InGameCameraController.h"
#include "ride/rider/RiderController.h"
#include "ride/screens/ResultRules.h"
#include "ride/screens/ResultUIController.h"
#include "ride/screens/ReviveRules.h"
#include "ride/session/InGameManager.h"
#include "screens/PopupFunctionController.h"

VONDREL_REGISTER(ReviveUIController) {
    cls.Field("panel", &ReviveUIController::panel)
        .Field("starImage", &ReviveUIController::starImage)
        .Field("progressCursorImage", &ReviveUIController::progressCursorImage)
        .Field("skipButton", &ReviveUIController::skipButton)
        .Field("reviveButton", &ReviveUIController::reviveButton)
        .Field("reviveAddedTimeText", &ReviveUIController::reviveAddedTimeText)
        .Method("CloseUI", &ReviveUIController::CloseUI)
        .Method("BackButtonEvent", &ReviveUIController::BackButtonEvent);
}

namespace {

constexpr float parkedX = 5000.0f;

VoidCallback BackHandler(ReviveUIController* offer) {
    return VoidCallback::Of(offer, &ReviveUIController::BackButtonEvent);
}

void SetCursorX(engine::Image* cursor, float x) {
    if (cursor != nullptr) {
        cursor->rectTransform()->anchoredPosition = {x, ReviveRules::cursorY};
    }
}

}  // namespace

void ReviveUIController::Awake() {
    instance = this;
}

void ReviveUIController::OnDestroy() {
    // A newer instance may already have registered itself in Awake, and its pointer must survive
    // this one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void ReviveUIController::Start() {
    if (reviveButton != nullptr) {
        reviveButton->onClick.AddListener([this] { OnReviveButton(); });
    }
    if (skipButton != nullptr) {
        skipButton->onClick.AddListener([this] { OnSkipButton(); });
    }
    if (reviveAddedTimeText != nullptr) {
        // kept through a change of language
        reviveAddedTimeText->SetReplacedText(
            "*", "+" + std::to_string(static_cast<int>(UserConfig::reviveBonusTime)));
    }
    CloseUI();
    // a scene starts with the offer hidden: nothing to watch shrinking
    if (panel != nullptr) {
        // Passing true finishes the shrink instead of dropping it, so park runs now and the offer
        // starts inactive and off screen.
        engine::Tweens::Kill(panel->transform(), true);
    }
}

// The revive button's own flag serves as the state, so both buttons are refused while it sleeps.
// Without a revive button this is false, and declining is left to the back key.
bool ReviveUIController::IsWaitingForChoice() const {
    return isOpen_ && reviveButton != nullptr && reviveButton->interactable;
}

void ReviveUIController::SetOnUI(float progress) {
    if (InGameCameraController* camera = InGameCameraController::Instance()) {
        camera->SetOnOffGameOverGrayScale(true);
    }
    engine::Time::SetTimeScale(0.0f);

    // a close still running must not hide the offer opened now
    if (panel != nullptr) {
        engine::Tweens::Kill(panel->transform());
    }
    gameObject()->SetActive(true);
    isOpen_ = true;
    SetButtonsInteractable(false);
    for (engine::Image* star : starImage) {
        if (star != nullptr) {
            star->gameObject()->SetActive(false);
        }
    }
    cursorTween_.Kill();
    SetCursorX(progressCursorImage, -ReviveRules::cursorTravel);

    const UserData* profile = UserData::Instance();
    const int starCount =
        profile != nullptr ? ReviveRules::StarCount(ResultRules::StoredFlags(*profile)) : 0;
    StopCoroutine(reveal_);
    reveal_ = StartCoroutine(RevealSequence(starCount, progress));

    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    engine::Debug::Log("ReviveUIController.SetOnUI(" + std::to_string(progress) + ")");
}

engine::Routine ReviveUIController::RevealSequence(int starCount, float progress) {
    // the grey frozen track shows alone first
    co_await engine::WaitForSecondsRealtime{ReviveRules::greyDelay};
    // After a finished close the offer is active again but still parked off screen until this
    // line, which is how the track shows alone.
    transform()->localPosition = glm::vec3(0.0f);
    if (panel != nullptr) {
        engine::Tweens::Scale(panel->transform(), glm::vec3(1.0f), ReviveRules::panelPopDuration)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime{ReviveRules::afterPopDelay};
    // Stars light by count from the first image, so flags {true, false, true} light images 0 and
    // 1. A pulse takes 0.15 s up and 0.15 s down, so it ends as the 0.3 s starDelay runs out.
    for (int i = 0; i < starCount && i < static_cast<int>(starImage.size()); ++i) {
        engine::Image* star = starImage[static_cast<size_t>(i)];
        if (star != nullptr) {
            star->gameObject()->SetActive(true);
            Pulse(star);
        }
        co_await engine::WaitForSecondsRealtime{ReviveRules::starDelay};
    }
    co_await engine::WaitForSecondsRealtime{ReviveRules::beforeCursorDelay};
    // With no cursor there is no tween to complete, so the buttons are woken here; otherwise they
    // would stay off and just the back key would work.
    if (progressCursorImage == nullptr) {
        SetButtonsInteractable(true);
        co_return;
    }
    // Runs from -250 to the rider's place: progress 0.75 gives 0.75 * 500 - 250 = 125. The handle
    // is kept so that CloseUI can stop the run.
    cursorTween_ =
        engine::UiTweens::AnchorPosX(progressCursorImage->rectTransform(),
                                     ReviveRules::CursorX(progress), ReviveRules::cursorDuration)
            .SetEase(engine::Ease::InOutQuad)
            .SetUpdate(true)
            .OnComplete([this] {
                if (isOpen_) {
                    SetButtonsInteractable(true);
                }
            });
}

void ReviveUIController::Pulse(engine::Image* image) {
    engine::Transform* t = image->transform();
    engine::Tweens::Kill(t);
    t->localScale = glm::vec3(1.0f);
    engine::Tweens::Scale(t, glm::vec3(ReviveRules::starPulseScale), ReviveRules::starPulseDuration)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([t] {
            engine::Tweens::Scale(t, glm::vec3(1.0f), ReviveRules::starPulseDuration)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(true);
        });
}

void ReviveUIController::SetButtonsInteractable(bool on) {
    if (skipButton != nullptr) {
        skipButton->interactable = on;
    }
    if (reviveButton != nullptr) {
        reviveButton->interactable = on;
    }
}

void ReviveUIController::OnReviveButton() {
    if (!IsWaitingForChoice()) {
        return;  // one choice per opening
    }
    UserData* profile = UserData::Instance();
    // Exactly reviveCost is enough and leaves 0 cash. The check comes before anything changes, so
    // a refusal leaves the buttons awake for another try.
    if (profile == nullptr || !ReviveRules::CanPay(profile->cash)) {
        // the offer stays open and the ride stays frozen
        PopupFunctionController::OpenCashLackUI();
        return;
    }
    // Cleared before the ride resumes, so a second press fails IsWaitingForChoice and cannot pay
    // twice.
    isOpen_ = false;
    SetButtonsInteractable(false);
    if (RiderController* rider = RiderController::Instance()) {
        rider->ReviveRider();
    }
    engine::Time::SetTimeScale(1.0f);
    if (InGameManager* session = InGameManager::Instance()) {
        session->Revive();
    }
    if (InGameCameraController* camera = InGameCameraController::Instance()) {
        camera->SetOnOffGameOverGrayScale(false);
    }
    profile->cash -= ReviveRules::reviveCost;
    UserData::SaveData(false, false);
    engine::Debug::Log("ReviveUIController: revived for " +
                       std::to_string(ReviveRules::reviveCost) + " cash");
    CloseUI();
}

void ReviveUIController::OnSkipButton() {
    if (IsWaitingForChoice()) {
        Decline();
    }
}

void ReviveUIController::BackButtonEvent() {
    // the back key may give up before the buttons wake
    if (isOpen_) {
        Decline();
    }
}

void ReviveUIController::Decline() {
    engine::Debug::Log("ReviveUIController: declined");
    isOpen_ = false;
    SetButtonsInteractable(false);
    CloseUI();
    const UserData* profile = UserData::Instance();
    const ResultRules::MissionFlags stored =
        profile != nullptr ? ResultRules::StoredFlags(*profile) : ResultRules::MissionFlags{};
    // a failure: nothing new is achieved; the ride stays frozen and grey underneath
    if (ResultUIController* result = ResultUIController::Instance()) {
        // With {true, true, false} stored, the screen gets {false, true, false} as current and the
        // stored flags as previous: cleared is forced off, and no flag turns from false to true.
        result->SetOnUI({false, stored[1], stored[2]}, stored);
    }
}

void ReviveUIController::CloseUI() {
    isOpen_ = false;
    // The back key can close the offer mid-reveal; a coroutine left running would pop the panel up
    // again and wake the buttons.
    StopCoroutine(reveal_);
    reveal_ = {};
    cursorTween_.Kill();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
    // Runs at once when there is no panel, otherwise when the shrink ends; SetOnUI kills the
    // shrink to cancel it.
    const auto park = [this] {
        gameObject()->SetActive(false);
        transform()->localPosition = glm::vec3(parkedX, 0.0f, 0.0f);
    };
    if (panel == nullptr) {
        park();
        return;
    }
    engine::Tweens::Kill(panel->transform());
    // Real time is needed here: after a decline the time scale is still 0, and a scaled tween
    // would never reach park.
    engine::Tweens::Scale(panel->transform(), glm::vec3(0.0f), ReviveRules::closeDuration)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .OnComplete(park);
}
