/*
 * Tweens the trap to zero rotation once, when the shared proximity check fires. Its hit handler is
 * empty to cancel the base's hop, while boost crashes keep the base's behaviour.
 */
#include "ride/track/JungleGroundTrapController.h"

#include "engine/core/Tween.h"
#include "ride/track/TrackProximity.h"

VONDREL_REGISTER(JungleGroundTrapController) {
    cls.Base<CollisionComponentController>()
        .Field("triggerDistance", &JungleGroundTrapController::triggerDistance)
        .Field("playerTransform", &JungleGroundTrapController::playerTransform)
        .Field("isTrigger", &JungleGroundTrapController::isTrigger);
}

void JungleGroundTrapController::ProcessCollision(glm::vec3 /*contactPoint*/, glm::vec3 /*dir*/) {
    // the trap stays where it stands
}

void JungleGroundTrapController::Start() {
    // Saved first because TakeRider replaces triggerDistance with units, and a later attempt must
    // still multiply seconds: 1.5 s at a top speed of 30 gives 45.
    leadTime_ = triggerDistance;
    TrackProximity::TakeRider(playerTransform, triggerDistance, leadTime_);
}

void JungleGroundTrapController::Update() {
    if (TrackProximity::CheckFire(*transform(), playerTransform, triggerDistance, leadTime_,
                                  isTrigger)) {
        // from the pose set on the template to upright
        engine::Tweens::Rotate(transform(), glm::vec3(0.0f), riseDuration);
    }
}
