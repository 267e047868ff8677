/*
 * Holds the ride at time scale 0 while the player takes or refuses a rewarded video for a shield.
 * Asking for the video sets isWaitingForVideo_, which shuts out both buttons and the back key
 * until the advert answers. The reward callback just gives the shield; the closed callback ends
 * the offer, and the failed one keeps it open for another try. The callbacks are static and look
 * the offer up through Instance(), so they hold no pointer to a screen that may be gone.
 */
#include "ride/screens/ShieldUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/LoadingUIController.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "ride/rider/RiderController.h"
#include "screens/PopupFunctionController.h"
#include "services/AdmobManager.h"

VONDREL_REGISTER(ShieldUIController) {
    cls.Base<PanelController>()
        .Field("noButton", &ShieldUIController::noButton)
        .Field("showButton", &ShieldUIController::showButton)
        .Method("CloseUI", &ShieldUIController::CloseUI)
        .Method("BackButtonEvent", &ShieldUIController::BackButtonEvent);
}

namespace {

VoidCallback BackHandler(ShieldUIController* offer) {
    return VoidCallback::Of(offer, &ShieldUIController::BackButtonEvent);
}

void SetLoading(bool on) {
    if (LoadingUIController* loading = LoadingUIController::Instance()) {
        loading->SetOnOffUI(on);
    }
}

}  // namespace

void ShieldUIController::Awake() {
    instance = this;
}

void ShieldUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ShieldUIController::Start() {
    if (noButton != nullptr) {
        noButton->onClick.AddListener([this] { OnNoButton(); });
    }
    if (showButton != nullptr) {
        showButton->onClick.AddListener([this] { OnShowButton(); });
    }
    // ClosePanel, not CloseUI: nothing has been opened yet, so the time scale and the back handler
    // stay untouched.
    ClosePanel();
    // a scene starts with the offer hidden: nothing to watch shrinking
    if (engine::Transform* popup = popupTransform()) {
        engine::Tweens::Kill(popup, true);
    }
}

void ShieldUIController::SetOnUI() {
    SetOnPanel(true);
    isOpen_ = true;
    engine::Time::SetTimeScale(0.0f);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    engine::Debug::Log("ShieldUIController.SetOnUI");
}

void ShieldUIController::CloseUI() {
    isOpen_ = false;
    engine::Time::SetTimeScale(1.0f);
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
    engine::Debug::Log("ShieldUIController.CloseUI");
}

void ShieldUIController::BackButtonEvent() {
    if (!isWaitingForVideo_) {
        CloseUI();
    }
}

void ShieldUIController::OnNoButton() {
    if (!isOpen_ || isWaitingForVideo_) {
        return;
    }
    engine::Time::SetTimeScale(1.0f);
    CloseUI();
}

void ShieldUIController::OnShowButton() {
    if (!isOpen_ || isWaitingForVideo_) {
        return;  // one video per press; none after declining
    }
    // Set before the request, so that an answer arriving inside ShowAd still finds the flag to
    // clear.
    isWaitingForVideo_ = true;
    SetLoading(true);
    AdmobManager::GetSharedInstance()->ShowAd(OnVideoRewarded, OnVideoClosed, OnVideoFailed);
}

void ShieldUIController::OnVideoRewarded() {
    if (RiderController* rider = RiderController::Instance()) {
        rider->SetOnOffShield(true);
    }
}

// Ends the offer whether or not the reward callback came first; without that one the ride goes on
// with no shield.
void ShieldUIController::OnVideoClosed() {
    SetLoading(false);
    if (ShieldUIController* offer = Instance()) {
        offer->isWaitingForVideo_ = false;
        offer->CloseUI();
    }
    // CloseUI has already done this for a live offer; the line matters when the offer is gone and
    // nothing else here would unfreeze time.
    engine::Time::SetTimeScale(1.0f);
}

void ShieldUIController::OnVideoFailed() {
    // the offer stays open and the ride frozen: the player may try again or decline
    PopupFunctionController::NotAdsUI();
    SetLoading(false);
    if (ShieldUIController* offer = Instance()) {
        offer->isWaitingForVideo_ = false;
    }
}
