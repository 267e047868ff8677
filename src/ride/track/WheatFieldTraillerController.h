#pragma once
// A truck with trailers that charges down the track toward the rider. It waits
// 2.5 s of its own travel further down the track and sets off when the rider is
// 2.5 s away at top speed, so a rider at top speed meets it where the
// controller stands in its segment. It honks once as it sets off. Nothing moves
// while the rider is down. A trailer struck while boosting breaks up the whole
// truck, once.

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine
class TraillerObstacleController;

class WheatFieldTraillerController : public engine::Component {
    VONDREL_CLASS(WheatFieldTraillerController)

    /// The moving truck, a child of this object; its trailers hang under it.
    engine::Transform* truckAnchor = nullptr;
    /// The truck's speed, units per second.
    float velocity = 20.0f;
    /// The horn; a truck without one runs silently.
    engine::AudioSource* hornAudio = nullptr;
    std::vector<TraillerObstacleController*> traillers;
    /// Dust behind the wheels; the template plays it on its own.
    engine::ParticleSystem* runFx = nullptr;

    // computed
    bool isOn = false;
    engine::Transform* playerTransform = nullptr;
    /// The rider's top speed, units per second.
    float playerVelocity = 0.0f;
    /// Seconds until the horn; it honks once.
    float hornCoolTime = 0.1f;
    bool isCrashed = false;

    /// Unhooks every trailer; only the first call does anything.
    void BreakTraillers();

    /// Puts the truck 2.5 s of its travel down the track.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TakeRider();
};
