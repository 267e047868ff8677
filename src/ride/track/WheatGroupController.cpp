/*
 * Converts a lead time into a trigger distance at start, then checks the rider's distance each
 * frame and on firing releases the bundle with a sideways push.
 */
#include "ride/track/WheatGroupController.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "ride/track/TrackProximity.h"

VONDREL_REGISTER(WheatGroupController) {
    cls.Base<CollisionComponentController>()
        .Field("triggerDistance", &WheatGroupController::triggerDistance)
        .Field("playerTransform", &WheatGroupController::playerTransform)
        .Field("isOn", &WheatGroupController::isOn);
}

void WheatGroupController::Start() {
    // Saved first, because the next call replaces the seconds with units: 1.5 s at 30 units per
    // second becomes 45.
    leadTime_ = triggerDistance;
    TrackProximity::TakeRider(playerTransform, triggerDistance, leadTime_);
}

void WheatGroupController::Update() {
    if (!TrackProximity::CheckFire(*transform(), playerTransform, triggerDistance, leadTime_,
                                   isOn)) {
        return;
    }
    if (engine::Rigidbody* body = localRigidbody()) {
        body->isKinematic = false;
        body->SetVelocity(HazardMotion::WheatVelocity(transform()->position().x));
    }
}
