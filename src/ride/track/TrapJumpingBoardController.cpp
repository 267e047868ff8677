/*
 * Start hands the rider's transform and the trigger distance to the shared proximity helper, and
 * Update asks that helper each frame whether to fire. When it says yes, the body on the trap
 * object passes from script control to physics.
 */
#include "ride/track/TrapJumpingBoardController.h"

#include "engine/physics/Rigidbody.h"
#include "ride/track/HazardMotion.h"
#include "ride/track/TrackProximity.h"

VONDREL_REGISTER(TrapJumpingBoardController) {
    cls.Base<TriggerComponentController>()
        .Field("trapObj", &TrapJumpingBoardController::trapObj)
        .Field("playerTransform", &TrapJumpingBoardController::playerTransform)
        .Field("isTrigger", &TrapJumpingBoardController::isTrigger)
        .Field("triggerDistance", &TrapJumpingBoardController::triggerDistance);
}

void TrapJumpingBoardController::Start() {
    TrackProximity::TakeRider(playerTransform, triggerDistance, HazardMotion::trapPadLeadTime);
}

void TrapJumpingBoardController::Update() {
    if (!TrackProximity::CheckFire(*transform(), playerTransform, triggerDistance,
                                   HazardMotion::trapPadLeadTime, isTrigger)) {
        return;
    }
    if (trapObj != nullptr) {
        if (auto* body = trapObj->GetComponent<engine::Rigidbody>()) {
            // A kinematic body ignores gravity; with the flag cleared, the ramp falls.
            body->isKinematic = false;
        }
    }
}
