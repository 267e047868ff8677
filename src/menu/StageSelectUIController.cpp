/*
 * Keeps a static pointer to the live component, and SetOnPopupUI marks it open and logs the call.
 */
#include "menu/StageSelectUIController.h"

#include "engine/core/Debug.h"

VONDREL_REGISTER(StageSelectUIController) {
    cls.Field("isOpen", &StageSelectUIController::isOpen);
}

void StageSelectUIController::Awake() {
    instance = this;
}

void StageSelectUIController::OnDestroy() {
    // Leaves the pointer alone if a newer component has taken it.
    if (instance == this) {
        instance = nullptr;
    }
}

void StageSelectUIController::SetOnPopupUI() {
    isOpen = true;
    engine::Debug::Log("StageSelectUIController.SetOnPopupUI");
}
