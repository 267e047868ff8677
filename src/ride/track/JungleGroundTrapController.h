#pragma once
// A spiked trap lying flat in the road: a lead time before the rider arrives
// (set on the template, seconds of travel at top speed) it snaps upright in
// 0.1 s. A normal hit leaves it standing (the rider still takes the hit); a hit
// while boosting knocks it away.

#include "engine/core/ClassRegistry.h"
#include "ride/track/CollisionComponentController.h"

class JungleGroundTrapController : public CollisionComponentController {
    VONDREL_CLASS(JungleGroundTrapController)

    /// Set on the template as a lead time in seconds; a distance in units once started.
    float triggerDistance = 1.5f;

    // computed
    engine::Transform* playerTransform = nullptr;
    bool isTrigger = false;

    /// Seconds the trap takes to stand up.
    static constexpr float riseDuration = 0.1f;

    void ProcessCollision(glm::vec3 contactPoint, glm::vec3 dir) override;

    void Start() override;
    void Update() override;

private:
    float leadTime_ = 0.0f;
};
