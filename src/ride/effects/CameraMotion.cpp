/*
 * Computes single steps of camera motion without keeping state: the caller passes in the previous
 * value and stores the result for the next frame. Blend factors are clamped, so a long frame lands
 * on the target instead of overshooting it.
 */
#include "ride/effects/CameraMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace CameraMotion {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

float TrailZ(float cameraZ, float targetZ, float shakeZ, float followFactor, float dt) {
    // With the camera at 80, the rider at 100, no shake, dt 0.02 and factor 5, the aim is 89, the
    // blend 0.1 and the result 80.9.
    return Lerp(cameraZ, targetZ - trailDistance + shakeZ, dt * followFactor);
}

glm::quat ReturnRotation(const glm::quat& current, const glm::quat& origin, float dt) {
    return glm::slerp(current, origin, std::clamp(rotationReturnRate * dt, 0.0f, 1.0f));
}

glm::vec3 ShakeOffset(const glm::vec3& insideUnitSphere) {
    return insideUnitSphere * shakeRadius;
}

OrbitPose OrbitStep(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& target,
                    float dt) {
    OrbitPose next;
    next.position = Lerp(position, target + orbitOffset, orbitRate * dt);
    // Aims from the old position, not next.position. The result is not unit length; LookRotation
    // normalises its input.
    next.forward = Lerp(forward, target - position, orbitRate * dt);
    return next;
}

glm::quat LookRotation(const glm::vec3& forward) {
    const float length = glm::length(forward);
    // Too short a vector has no direction, so the identity is returned; the negated test also
    // catches NaN.
    if (!(length > 1e-6f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = forward / length;
    // +x pitches the view down, +y yaws it to the right (Euler z, then x, then y)
    const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
    const float yaw = std::atan2(f.x, f.z);
    return engine::Transform::EulerToQuat(glm::degrees(glm::vec3(pitch, yaw, 0.0f)));
}

float BoostLensStep(float progress, bool boosting, float dt) {
    // A boost that ends at progress 0.5 takes 0.4 s to fade out.
    const float rate = boosting ? 1.0f / boostLensInTime : -1.0f / boostLensOutTime;
    return std::clamp(progress + rate * std::max(dt, 0.0f), 0.0f, 1.0f);
}

Lens BoostLens(float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    // At t = 0.25 this gives 0.15625, which widens the view by about 2.2 degrees.
    const float eased = t * t * (3.0f - 2.0f * t);
    return {boostFieldOfViewWiden * eased, boostEyeOffset * eased};
}

float FadeStep(float d, float unscaledDt) {
    // The result can pass below 0: 0.01 after 0.02 s becomes -0.03, which the grade functions
    // clamp.
    return d - greyFadeRate * unscaledDt;
}

Grade FadeInGrade(float d) {
    return {Lerp(0.0f, greySaturation, 1.0f - d), Lerp(0.0f, greyBrightness, 1.0f - d)};
}

Grade FadeOutGrade(float d) {
    // At d = 0.25 this gives saturation -25 and brightness -11.25, where FadeInGrade gives -75 and
    // -33.75.
    return {Lerp(0.0f, greySaturation, d), Lerp(0.0f, greyBrightness, d)};
}

}  // namespace CameraMotion
