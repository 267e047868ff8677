/*
 * Keeps the shield offer's open state, its object's active flag and its place on the back-key
 * stack in step: SetOnUI sets all three and CloseUI undoes them, also when the back key is what
 * closes it.
 */
#include "screens/ShieldUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

VONDREL_REGISTER(ShieldUIController) {
    cls.Field("isOpen", &ShieldUIController::isOpen)
        .Field("openCount", &ShieldUIController::openCount);
}

void ShieldUIController::Awake() {
    instance = this;
}

// If SetOnUI ran before Start, isOpen is already true and the object must stay active.
void ShieldUIController::Start() {
    // the screen's object is active only while the screen is up
    if (!isOpen) {
        gameObject()->SetActive(false);
    }
}

void ShieldUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ShieldUIController::SetOnUI() {
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &ShieldUIController::BackButtonEvent));
    isOpen = true;
    gameObject()->SetActive(true);
    ++openCount;
    engine::Debug::Log("ShieldUIController.SetOnUI");
}

void ShieldUIController::CloseUI() {
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &ShieldUIController::BackButtonEvent));
    isOpen = false;
    gameObject()->SetActive(false);
    // Sets 1 outright, whatever the scale was before the offer opened.
    engine::Time::SetTimeScale(1.0f);
    engine::Debug::Log("ShieldUIController.CloseUI");
}

void ShieldUIController::BackButtonEvent() {
    CloseUI();
}
