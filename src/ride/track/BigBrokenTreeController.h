#pragma once
// A big tree struck by lightning: a lead time before the rider arrives (set on
// the template, seconds of travel at top speed) lightning strikes, the tree
// catches fire and falls under gravity. A normal hit leaves the tree where it
// is (the rider still takes the hit); a hit while boosting knocks it away.

#include "engine/core/ClassRegistry.h"
#include "ride/track/CollisionComponentController.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class BigBrokenTreeController : public CollisionComponentController {
    VONDREL_CLASS(BigBrokenTreeController)

    /// Set on the template as a lead time in seconds; a distance in units once started.
    float triggerDistance = 1.5f;
    /// The falling part; gravity is off until the lightning strikes.
    engine::Rigidbody* treeRigidbody = nullptr;
    engine::ParticleSystem* lightningFx = nullptr;
    engine::ParticleSystem* fireFx = nullptr;
    engine::AudioSource* lightningSfx = nullptr;

    // computed
    engine::Transform* playerTransform = nullptr;
    bool isTrigger = false;

    void ProcessCollision(glm::vec3 contactPoint, glm::vec3 dir) override;

    void Start() override;
    void Update() override;

private:
    float leadTime_ = 0.0f;
};
