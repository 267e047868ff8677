/*
 * Works out one frame of riding as plain arithmetic: forward speed, jump, steering, lean, slides,
 * gold and camera smoothing. No state is kept here, so the caller must store each result and pass
 * it back next frame. Slide and keyboard targets are clamped to the road, but SteerStep does not
 * clamp the target it is given.
 */
#include "ride/rider/RiderMotion.h"

#include <algorithm>

namespace RiderMotion {

float ClampToRoad(float x) {
    return std::clamp(x, -roadHalfWidth, roadHalfWidth);
}

float CruiseVelocity(float velocity, float acceleration, float maxVelocity, float dt) {
    return std::min(velocity + acceleration * dt, maxVelocity);
}

float JumpHeight(float t, float v0, float gravity) {
    return v0 * t - 0.5f * gravity * t * t;
}

float JumpFlightTime(float v0, float gravity) {
    return 2.0f * v0 / gravity;
}

float JumpPeakHeight(float v0, float gravity) {
    return v0 * v0 / (2.0f * gravity);
}

float JumpPeakTime(float v0, float gravity) {
    return v0 / gravity;
}

JumpFrame StepJump(float jumpTime, float dt, float v0, float gravity) {
    JumpFrame frame;
    frame.height = JumpHeight(jumpTime, v0, gravity);
    frame.jumpTime = jumpTime + dt;
    // The test is strict because take-off has jumpTime 0 and height 0; with <= the jump would land
    // at once.
    if (frame.height < 0.0f) {
        // never below the road: the landing frame puts the bike exactly on it
        frame.height = 0.0f;
        frame.jumpTime = 0.0f;
        frame.landed = true;
    }
    return frame;
}

float SteerStep(float x, float target, float handling, float dt) {
    const float d = target - x;
    if (d > 0.0f) {
        // Both speeds agree at d = 1, so the slowdown starts without a jerk.
        const float step = dt * (d < 1.0f ? d * handling : handling);
        return std::min(x + step, target);
    }
    if (d < 0.0f) {
        const float step = dt * (d > -1.0f ? -d * handling : handling);
        return std::max(x - step, target);
    }
    return x;
}

float LeanStep(float lean, float offset, float handling, float dt) {
    // A factor above 1 on a long frame would overshoot the goal.
    const float t = std::clamp(dt * handling * 2.0f, 0.0f, 1.0f);
    return lean + (3.0f * offset - lean) * t;
}

float SlideTarget(float x, float targetPosX) {
    // From x = 3 steering right, 6 is cut to 4.5.
    return ClampToRoad(targetPosX - x > 0.0f ? x + slideOffset : x - slideOffset);
}

float SlideYaw(float x, float targetPosX) {
    // Must use the same test as SlideTarget, or the bike would face away from its slide.
    return targetPosX - x > 0.0f ? -45.0f : 45.0f;
}

int GoldWithExtra(int amount, float extraGold) {
    return amount + static_cast<int>(extraGold);
}

float FollowFactorMin(float maxVelocity) {
    return (maxVelocity - 25.0f) * 0.15f + 5.0f;
}

float FollowFactorMax(float maxVelocity) {
    return (maxVelocity - 25.0f) * 0.15f + 15.0f;
}

float FollowFactorStep(float followFactor, float maxVelocity, bool isBoost, float dt) {
    // At maxVelocity 45 the limits are 8 and 18, so a full glide takes 2 s.
    const float next = followFactor + dt * (isBoost ? 5.0f : -5.0f);
    return std::clamp(next, FollowFactorMin(maxVelocity), FollowFactorMax(maxVelocity));
}

float KeyboardSteerTarget(float target, int direction, float handling, float dt) {
    return ClampToRoad(target + static_cast<float>(std::clamp(direction, -1, 1)) * handling * dt);
}

}  // namespace RiderMotion
