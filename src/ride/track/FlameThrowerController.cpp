/*
 * Waits each frame for the shared proximity check to fire, then starts flame and sound together,
 * once. Either effect may be left unset without stopping the other.
 */
#include "ride/track/FlameThrowerController.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "ride/track/TrackProximity.h"

VONDREL_REGISTER(FlameThrowerController) {
    cls.Base<TriggerComponentController>()
        .Field("flameFx", &FlameThrowerController::flameFx)
        .Field("flameSfx", &FlameThrowerController::flameSfx)
        .Field("triggerDistance", &FlameThrowerController::triggerDistance)
        .Field("playerTransform", &FlameThrowerController::playerTransform)
        .Field("isTrigger", &FlameThrowerController::isTrigger);
}

void FlameThrowerController::Start() {
    // Keeps the seconds before TakeRider overwrites triggerDistance with units, as a later retry
    // from CheckFire needs them again. A lead of 2 s at a top speed of 30 becomes 60.
    leadTime_ = triggerDistance;
    TrackProximity::TakeRider(playerTransform, triggerDistance, leadTime_);
}

void FlameThrowerController::Update() {
    if (!TrackProximity::CheckFire(*transform(), playerTransform, triggerDistance, leadTime_,
                                   isTrigger)) {
        return;
    }
    if (flameFx != nullptr) {
        flameFx->Play();
    }
    if (flameSfx != nullptr) {
        flameSfx->Play();
    }
}
