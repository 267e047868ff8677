#include "screens/TutorialUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

VONDREL_REGISTER(TutorialUIController) {
    cls.Field("isOpen", &TutorialUIController::isOpen)
        .Field("isCallFromSetting", &TutorialUIController::isCallFromSetting)
        .Field("openCount", &TutorialUIController::openCount);
}

void TutorialUIController::Awake() {
    instance = this;
}

void TutorialUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void TutorialUIController::SetOnUI(bool isSetting, std::function<void()> closeCallback) {
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &TutorialUIController::BackButtonEvent));
    isOpen = true;
    isCallFromSetting = isSetting;
    onClose = std::move(closeCallback);
    ++openCount;
    engine::Debug::Log(std::string("TutorialUIController.SetOnUI(") +
                       (isSetting ? "true" : "false") + ")");
}

void TutorialUIController::CloseUI() {
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &TutorialUIController::BackButtonEvent));
    isOpen = false;
    engine::Debug::Log("TutorialUIController.CloseUI");
    if (onClose) {
        onClose();
    }
}

void TutorialUIController::BackButtonEvent() {
    if (isCallFromSetting) {
        CloseUI();
    }
}
