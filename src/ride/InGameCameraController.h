#pragma once
// The ride's chase camera. Until the camera is built this stand-in holds only
// what the session and the rider call: the follow target, the boost state and
// the shake and grey-screen requests; it does not move the camera.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class InGameCameraController : public engine::Component {
    VONDREL_CLASS(InGameCameraController)
    static InGameCameraController* Instance() { return instance; }

    void SetTarget(engine::Transform* target);
    /// Seconds of game time.
    void ShakeCamera(float duration);
    void SetOnOffBoostState(bool isOn);
    void SetOnOffGameOverGrayScale(bool isOn);

    /// The rider; set by the session at ride start.
    engine::Transform* targetTransform = nullptr;
    bool isBoostState = false;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline InGameCameraController* instance = nullptr;
};
