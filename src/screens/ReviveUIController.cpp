/*
 * Holds the state of the revive screen and switches its object on and off with it. SetOnUI takes
 * the back key and CloseUI gives it up, so the two belong in pairs; pressing the key leads to
 * CloseUI.
 */
#include "screens/ReviveUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

VONDREL_REGISTER(ReviveUIController) {
    cls.Field("isOpen", &ReviveUIController::isOpen)
        .Field("progress", &ReviveUIController::progress)
        .Field("openCount", &ReviveUIController::openCount);
}

void ReviveUIController::Awake() {
    instance = this;
}

void ReviveUIController::Start() {
    // the screen's object is active only while the screen is up
    if (!isOpen) {
        gameObject()->SetActive(false);
    }
}

void ReviveUIController::OnDestroy() {
    // A newer object may own the pointer by now, and its claim must survive this one's end.
    if (instance == this) {
        instance = nullptr;
    }
}

void ReviveUIController::SetOnUI(float progressValue) {
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &ReviveUIController::BackButtonEvent));
    // Start reads this flag, so it is raised before the object is switched on.
    isOpen = true;
    gameObject()->SetActive(true);
    progress = progressValue;
    ++openCount;
    engine::Debug::Log("ReviveUIController.SetOnUI(" + std::to_string(progressValue) + ")");
}

void ReviveUIController::CloseUI() {
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &ReviveUIController::BackButtonEvent));
    isOpen = false;
    // Switching the object off does not destroy it, so instance still points here for the next
    // SetOnUI.
    gameObject()->SetActive(false);
    engine::Debug::Log("ReviveUIController.CloseUI");
}

void ReviveUIController::BackButtonEvent() {
    CloseUI();
}
