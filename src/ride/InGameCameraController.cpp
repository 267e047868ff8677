/*
 * Stores the follow target and the boost flag as they are set, while shake and grey-screen
 * requests end in the log. Awake publishes the component through the static pointer, and the
 * latest one to wake wins.
 */
#include "ride/InGameCameraController.h"

#include <string>

#include "engine/core/Debug.h"

VONDREL_REGISTER(InGameCameraController) {
    cls.Field("targetTransform", &InGameCameraController::targetTransform)
        .Field("isBoostState", &InGameCameraController::isBoostState);
}

void InGameCameraController::Awake() {
    instance = this;
}

void InGameCameraController::OnDestroy() {
    // Clears the pointer only if it still names this component, so a later one stays reachable.
    if (instance == this) {
        instance = nullptr;
    }
}

void InGameCameraController::SetTarget(engine::Transform* target) {
    targetTransform = target;
}

void InGameCameraController::ShakeCamera(float duration) {
    engine::Debug::Log("InGameCameraController.ShakeCamera(" + std::to_string(duration) + ")");
}

void InGameCameraController::SetOnOffBoostState(bool isOn) {
    isBoostState = isOn;
}

void InGameCameraController::SetOnOffGameOverGrayScale(bool isOn) {
    engine::Debug::Log(std::string("InGameCameraController.SetOnOffGameOverGrayScale(") +
                       (isOn ? "true" : "false") + ")");
}
