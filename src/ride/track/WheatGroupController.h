#pragma once
// A bundle of wheat beside the road: a lead time before the rider arrives (1.5 s
// of travel at top speed unless the template says otherwise) physics takes over
// its body and it slides across the road toward the other side.

#include "engine/core/ClassRegistry.h"
#include "ride/track/CollisionComponentController.h"
#include "ride/track/HazardMotion.h"

class WheatGroupController : public CollisionComponentController {
    VONDREL_CLASS(WheatGroupController)

    /// Set on the template as a lead time in seconds; a distance in units once started.
    float triggerDistance = HazardMotion::wheatGroupDefaultLeadTime;

    // computed
    engine::Transform* playerTransform = nullptr;
    bool isOn = false;

    void Start() override;
    void Update() override;

private:
    float leadTime_ = 0.0f;
};
