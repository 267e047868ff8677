#pragma once
// The ride's chase camera, on the ride camera. It keeps its placed height and
// lateral position and trails the rider along z with a smoothing that tightens
// during a boost, widens the drawn picture while boosting (its own pose and
// field of view, which the steering ray goes through, stay as they are), shakes
// on a crash, and fades the screen to grey (and back) through the
// post-processing colour grading when the ride times out. The grey fades count
// real time, so they run while the game is frozen; the trail, the boost lens and
// the shake count game time and stop with it.
// Exists once in the ride scene, found with Instance().

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Camera;
struct ColorGrading;
class PostProcessLayer;
class PostProcessVolume;
}  // namespace engine

class InGameCameraController : public engine::SceneSingleton<InGameCameraController> {
    VONDREL_CLASS(InGameCameraController)

    void SetTarget(engine::Transform* target);
    /// Shakes for duration seconds of game time; overlapping shakes each write a new offset
    /// every frame and each clears it when it ends.
    void ShakeCamera(float duration);
    void SetOnOffBoostState(bool isOn);
    /// Fades to grey (true) or back to colour (false) over 0.5 s of real time.
    void SetOnOffGameOverGrayScale(bool isOn);
    /// The orbit view: the camera drifts beside the rider and turns to face it.
    void SetOnOffGameOverView(bool isOn);

    engine::Transform* camTransform = nullptr;
    /// The rider; set by the session at ride start.
    engine::Transform* targetTransform = nullptr;
    /// The pose placed in the scene, taken in Awake.
    glm::vec3 camOriginPos{0.0f};
    glm::quat camOriginRot{1.0f, 0.0f, 0.0f, 0.0f};
    /// Per second: the smoothing rate of the trail.
    float followFactor = 5.0f;
    bool isBoostState = false;
    /// The boost lens's linear progress, 0 (none) to 1 (full); eased when applied.
    float boostLensProgress = 0.0f;
    /// The current shake offset; zero when not shaking.
    glm::vec3 shakeFactor{0.0f};
    bool isGameOverView = false;
    /// Scene settings: enabled only while the screen is grey or fading.
    engine::PostProcessLayer* postProcessLayer = nullptr;
    engine::PostProcessVolume* postProcessVolume = nullptr;
    /// The volume's grading, taken at start; its saturation and brightness are driven here.
    engine::ColorGrading* colorgrading = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine Shake(float duration);
    engine::Routine FadeToGrey();
    engine::Routine FadeToColour();
    void SetEffectsEnabled(bool enabled);
    void ApplyBoostLens(float dt);
    engine::Camera* camera_ = nullptr;
    engine::RoutineHandle fade_;
};
