/*
 * Polls the rider's approach each frame and, when the check fires, plays the strike and lets the
 * tree drop. Start has to come before Update, since it fills in the rider and the distance that
 * the check compares.
 */
#include "ride/track/BigBrokenTreeController.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "ride/track/TrackProximity.h"

VONDREL_REGISTER(BigBrokenTreeController) {
    cls.Base<CollisionComponentController>()
        .Field("triggerDistance", &BigBrokenTreeController::triggerDistance)
        .Field("treeRigidbody", &BigBrokenTreeController::treeRigidbody)
        .Field("lightningFx", &BigBrokenTreeController::lightningFx)
        .Field("fireFx", &BigBrokenTreeController::fireFx)
        .Field("lightningSfx", &BigBrokenTreeController::lightningSfx)
        .Field("playerTransform", &BigBrokenTreeController::playerTransform)
        .Field("isTrigger", &BigBrokenTreeController::isTrigger);
}

void BigBrokenTreeController::ProcessCollision(glm::vec3 /*contactPoint*/, glm::vec3 /*dir*/) {
    // the fallen tree stays across the road
}

void BigBrokenTreeController::Start() {
    // Copied first, because triggerDistance still holds seconds here and is a distance after
    // TakeRider; Update needs both values.
    leadTime_ = triggerDistance;
    TrackProximity::TakeRider(playerTransform, triggerDistance, leadTime_);
}

void BigBrokenTreeController::Update() {
    if (!TrackProximity::CheckFire(*transform(), playerTransform, triggerDistance, leadTime_,
                                   isTrigger)) {
        return;
    }
    if (lightningFx != nullptr) {
        lightningFx->Play();
    }
    if (lightningSfx != nullptr) {
        lightningSfx->Play();
    }
    if (fireFx != nullptr) {
        fireFx->Play();
    }
    if (treeRigidbody != nullptr) {
        treeRigidbody->useGravity = true;
        // Turning gravity on may not stir a body that has gone to sleep, so it is woken to start
        // the fall.
        treeRigidbody->WakeUp();
    }
}
