/*
 * Finds the rider and decides the single frame on which a hazard acts, working on fields the
 * caller owns. CheckFire falls back on TakeRider, so a start without a rider only delays the
 * setup.
 */
#include "ride/track/TrackProximity.h"

#include "engine/core/Transform.h"
#include "ride/rider/RiderController.h"
#include "ride/track/HazardMotion.h"

namespace TrackProximity {

bool TakeRider(engine::Transform*& playerTransform, float& triggerDistance, float leadTime) {
    RiderController* rider = RiderController::Instance();
    if (rider == nullptr || rider->MaxVelocity() <= 0.0f) {
        return false;  // no rider, or one not built yet: its top speed is still unknown
    }
    playerTransform = rider->transform();
    // Fixed when the rider is taken: a later change of top speed does not move the trigger point.
    triggerDistance = HazardMotion::TriggerDistance(rider->MaxVelocity(), leadTime);
    return true;
}

bool CheckFire(const engine::Transform& hazard, engine::Transform*& playerTransform,
               float& triggerDistance, float leadTime, bool& isTrigger) {
    if (isTrigger) {
        return false;
    }
    // The distance is not in units until a rider is taken, so the comparison below must wait for
    // this.
    if (playerTransform == nullptr && !TakeRider(playerTransform, triggerDistance, leadTime)) {
        return false;
    }
    if (!HazardMotion::IsWithinTrigger(playerTransform->position().z, hazard.position().z,
                                       triggerDistance)) {
        return false;
    }
    isTrigger = true;
    return true;
}

}  // namespace TrackProximity
