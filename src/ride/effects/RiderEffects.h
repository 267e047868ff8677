#pragma once
// The rider's look and sound as plain functions: the motor's pitch gliding
// after the speed, and the tint pulse during invincibility. RiderFxController
// and RiderColorController call them once a frame with the game-time delta.

#include "engine/core/Color.h"

namespace RiderEffects {

/// Per second: how fast the motor's pitch glides to its target.
inline constexpr float motorPitchRate = 5.0f;

/// The pitch the motor glides to for a speed ratio r = velocity / top speed:
/// 0.5 + 0.5 × r (1 at top speed, 0.875 just after a crash, above 1 in a boost).
float MotorTargetPitch(float ratio);
/// One frame of the glide: lerp(pitch, target, 5 × dt), the factor clamped to [0, 1].
float MotorPitchStep(float pitch, float target, float dt);

/// The tint pulse: flickTime runs between 0 and 1, down while falling, up while rising.
struct Flick {
    float flickTime = 1.0f;
    bool isIncrease = false;
};
/// One frame: flickTime moves by speed × dt; past 1 it turns to falling, below 0 to rising.
Flick FlickStep(Flick flick, float speed, float dt);
/// The emission colour at a point of the pulse: lerp(black, color, flickTime), clamped.
engine::Color FlickColor(const engine::Color& color, float flickTime);

}  // namespace RiderEffects
