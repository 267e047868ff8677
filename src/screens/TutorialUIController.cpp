#include "screens/TutorialUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "engine/ui/Button.h"

VONDREL_REGISTER(TutorialUIController) {
    cls.Base<PanelController>()
        .Field("firstPhaseObj", &TutorialUIController::firstPhaseObj)
        .Field("secondPhaseObj", &TutorialUIController::secondPhaseObj)
        .Field("nextButton", &TutorialUIController::nextButton)
        .Field("closeButton", &TutorialUIController::closeButton)
        .Field("isCallFromSetting", &TutorialUIController::isCallFromSetting);
}

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

VoidCallback BackHandler(TutorialUIController* tutorial) {
    return VoidCallback::Of(tutorial, &TutorialUIController::BackButtonEvent);
}

}  // namespace

void TutorialUIController::OnEnable() {
    if (bound_) {
        return;
    }
    bound_ = true;
    if (nextButton != nullptr) {
        nextButton->onClick.AddListener([this] { OnNext(); });
    }
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] {
            if (IsOpen()) {  // a second press while it closes would run the callback again
                CloseUI();
            }
        });
    }
}

void TutorialUIController::SetOnUI(bool isSetting, std::function<void()> closeCallback) {
    SetOnPanel(true);
    onClose = std::move(closeCallback);
    isCallFromSetting = isSetting;
    SetShown(firstPhaseObj, true);
    SetShown(secondPhaseObj, false);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void TutorialUIController::OnNext() {
    SetShown(firstPhaseObj, false);
    SetShown(secondPhaseObj, true);
}

void TutorialUIController::CloseUI() {
    ClosePanel();
    // the handler goes first: a callback that opens the tutorial again pushes a new one
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
    const std::function<void()> action = onClose;  // a copy: the callback may replace it
    if (action) {
        action();
    }
}

void TutorialUIController::BackButtonEvent() {
    if (isCallFromSetting) {
        CloseUI();
    } else {
        // the stack took this handler off before running it: the tutorial stays on top
        AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    }
}
