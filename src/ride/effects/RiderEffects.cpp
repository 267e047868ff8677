/*
 * Computes the motor's pitch and the tint pulse without keeping state: callers pass in the current
 * values and store what comes back.
 */
#include "ride/effects/RiderEffects.h"

#include <algorithm>

namespace RiderEffects {

float MotorTargetPitch(float ratio) {
    return (1.0f - ratio) * 0.5f + ratio;
}

float MotorPitchStep(float pitch, float target, float dt) {
    // The clamp stops a long frame from overshooting: at 0.25 s the factor would be 1.25, so the
    // pitch lands on the target.
    return pitch + (target - pitch) * std::clamp(motorPitchRate * dt, 0.0f, 1.0f);
}

Flick FlickStep(Flick flick, float speed, float dt) {
    // flickTime may end slightly outside 0 to 1. At speed 2 and 0.1 s, 0.1 becomes -0.1 and turns
    // to rising, and the next frame gives 0.1; FlickColor clamps the excess.
    flick.flickTime += (flick.isIncrease ? speed : -speed) * dt;
    if (flick.flickTime > 1.0f) {
        flick.isIncrease = false;
    } else if (flick.flickTime < 0.0f) {
        flick.isIncrease = true;
    }
    return flick;
}

engine::Color FlickColor(const engine::Color& color, float flickTime) {
    return engine::Color::Lerp(engine::Color::Black(), color, std::clamp(flickTime, 0.0f, 1.0f));
}

}  // namespace RiderEffects
