/*
 * Drops the registered back-button handlers as soon as the component wakes.
 */
#include "app/LoadingSceneUIController.h"

#include "app/AndroidBackButtonManager.h"

VONDREL_REGISTER(LoadingSceneUIController) {}

void LoadingSceneUIController::Awake() {
    AndroidBackButtonManager::GetSharedInstance()->ClearBackButtonEvent();
}
