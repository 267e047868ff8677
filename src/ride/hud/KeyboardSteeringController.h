#pragma once
// Steering for players without a touch screen: while the left or right arrow
// key (or A / D) is held, the steering target moves by the rider's handling
// rate and goes to the rider through the HUD's drag callback, the same one the
// swipe uses; letting go of the keys is a drop. Sits next to the HUD in the
// ride scene.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class KeyboardSteeringController : public engine::Component {
    VONDREL_CLASS(KeyboardSteeringController)

    /// −1 while only a left key is held, +1 while only a right key is, else 0.
    static int HeldDirection();
    static bool AnySteeringKeyHeld();

    /// The target sent with the last drag (world x).
    float target = 0.0f;
    bool isSteering = false;

    void Update() override;
};
