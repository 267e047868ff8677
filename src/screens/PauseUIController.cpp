/*
 * Keeps the state of the pause request and holds the back key between SetOnUI and CloseUI. The
 * back key takes the same path as a normal close.
 */
#include "screens/PauseUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

VONDREL_REGISTER(PauseUIController) {
    cls.Field("isOpen", &PauseUIController::isOpen)
        .Field("progress", &PauseUIController::progress)
        .Field("openCount", &PauseUIController::openCount);
}

void PauseUIController::Awake() {
    instance = this;
}

void PauseUIController::OnDestroy() {
    // If another object's Awake has since taken over the pointer, it must not be cleared here.
    if (instance == this) {
        instance = nullptr;
    }
}

void PauseUIController::SetOnUI(float progressValue) {
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &PauseUIController::BackButtonEvent));
    isOpen = true;
    progress = progressValue;
    ++openCount;
    engine::Debug::Log("PauseUIController.SetOnUI(" + std::to_string(progressValue) + ")");
}

void PauseUIController::CloseUI() {
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &PauseUIController::BackButtonEvent));
    isOpen = false;
    // Sets 1 outright instead of restoring a remembered scale; SetOnUI leaves the time scale
    // alone.
    engine::Time::SetTimeScale(1.0f);
    engine::Debug::Log("PauseUIController.CloseUI");
}

void PauseUIController::BackButtonEvent() {
    CloseUI();
}
