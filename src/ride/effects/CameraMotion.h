#pragma once
// The chase camera's numbers as plain functions: how its z trails the rider,
// how far a shake throws it, where the orbit view drifts, the boost lens, and
// the grey look of a time-out fading in and out. InGameCameraController calls
// them; distances are world units, times seconds (game time for the trail, the
// lens and the shake, real time for the grey fade).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace CameraMotion {

/// The camera aims this many units behind the rider.
inline constexpr float trailDistance = 11.0f;
/// A shake throws the camera by up to this many units in any direction.
inline constexpr float shakeRadius = 0.3f;
/// Per second: how fast the camera turns back to its placed rotation.
inline constexpr float rotationReturnRate = 5.0f;
/// Orbit view: the offset from the rider it drifts to, and its rate per second.
inline constexpr glm::vec3 orbitOffset{5.0f, 5.0f, 0.0f};
inline constexpr float orbitRate = 3.0f;
/// The grey look of a time-out: colour grading saturation and brightness.
inline constexpr float greySaturation = -100.0f;
inline constexpr float greyBrightness = -45.0f;
/// The grey fade runs from d = 1 down to 0 at this rate per real second (0.5 s in all).
inline constexpr float greyFadeRate = 2.0f;

/// The camera's z for this frame: lerp(cameraZ, targetZ − 11 + shakeZ, dt × followFactor),
/// the factor clamped to [0, 1]. At a steady speed v it settles v × (1 − k) / followFactor
/// further back than 11 units, k being that factor.
float TrailZ(float cameraZ, float targetZ, float shakeZ, float followFactor, float dt);

/// The placed rotation is approached at 5 per second (the factor clamped to [0, 1]).
glm::quat ReturnRotation(const glm::quat& current, const glm::quat& origin, float dt);

/// One frame's shake offset from a point inside the unit sphere.
glm::vec3 ShakeOffset(const glm::vec3& insideUnitSphere);

/// Orbit view: the next position and forward direction, drifting toward a point 5 up and
/// 5 to the right of the target and turning to face it.
struct OrbitPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};
OrbitPose OrbitStep(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& target,
                    float dt);
/// The rotation that looks along forward with +y up (+z forward, left-handed world).
glm::quat LookRotation(const glm::vec3& forward);

/// The boost lens: while boosting the drawn picture widens by this many degrees and the
/// drawn eye sinks and closes in on the rider (camera axes), so the road rushes at the
/// player. Only the picture moves: the camera's pose and field of view stay as placed.
inline constexpr float boostFieldOfViewWiden = 14.0f;
inline constexpr glm::vec3 boostEyeOffset{0.0f, -0.6f, 3.0f};
/// Seconds of game time the lens takes to come in at a boost's start and to go at its end.
inline constexpr float boostLensInTime = 0.3f;
inline constexpr float boostLensOutTime = 0.8f;

/// The lens's linear progress after dt: toward 1 while boosting, toward 0 otherwise.
float BoostLensStep(float progress, bool boosting, float dt);
struct Lens {
    float fieldOfViewOffset = 0.0f;
    glm::vec3 eyeOffset{0.0f};
};
/// The lens at a progress, eased at both ends (smoothstep) so it never jolts.
Lens BoostLens(float progress);

/// Colour grading values of the grey fade.
struct Grade {
    float saturation = 0.0f;
    float brightness = 0.0f;
};
/// The fade's progress after a frame that took unscaledDt real seconds.
float FadeStep(float d, float unscaledDt);
/// Fading in: full colour at d = 1, grey at d = 0 (the lerp factor 1 − d clamped to [0, 1]).
Grade FadeInGrade(float d);
/// Fading out: grey at d = 1, full colour at d = 0 (the factor d clamped to [0, 1]).
Grade FadeOutGrade(float d);

}  // namespace CameraMotion
