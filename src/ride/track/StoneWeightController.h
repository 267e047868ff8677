#pragma once
// A boulder hanging from a gantry over the road: 5 s of travel at top speed
// before the rider arrives it starts swinging across the road, ±40° about its
// beam with a period of 2 s, starting from the vertical. The component sits on
// the swinging part, whose pivot is the beam.

#include "engine/core/ClassRegistry.h"
#include "ride/track/CollisionComponentController.h"

class StoneWeightController : public CollisionComponentController {
    VONDREL_CLASS(StoneWeightController)

    // computed
    /// Swing phase in degrees; 0 when the weight starts.
    float currRotTime = 0.0f;
    float triggerDistance = 0.0f;
    bool isOn = false;
    engine::Transform* playerTransform = nullptr;

    /// Sets the swing phase in degrees.
    void SetStartRotation(float rot);

    void Start() override;
    void Update() override;
};
