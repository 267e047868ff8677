#pragma once
// Steering for players without a touch screen: while the left or right arrow
// key (or A / D) is held, the steering target moves by the rider's handling
// rate and goes to the rider through the HUD's drag callback, the same one the
// swipe uses; letting go of the keys is a drop. A gamepad's stick and d-pad
// arrive as the arrow keys and steer the same way. While the ride runs the
// arrow keys are the rider's, not the UI focus's; the pause key (a pad's
// Start, P) presses the HUD's pause button. Sits next to the HUD in the ride
// scene.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class KeyboardSteeringController : public engine::Component {
    VONDREL_CLASS(KeyboardSteeringController)

    /// −1 while only a left key is held, +1 while only a right key is, else 0.
    static int HeldDirection();
    static bool AnySteeringKeyHeld();

    /// True while the ride takes steering: not paused, not over.
    static bool RideTakesSteering();

    /// The target sent with the last drag (world x).
    float target = 0.0f;
    bool isSteering = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
