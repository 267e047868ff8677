/*
 * Swaps steam for water once, when the shared proximity check fires. The lead time is a constant,
 * so unlike a template value it needs no saved copy when triggerDistance is filled in.
 */
#include "ride/track/SnowManholeController.h"

#include "engine/render/ParticleSystem.h"
#include "ride/track/HazardMotion.h"
#include "ride/track/TrackProximity.h"

VONDREL_REGISTER(SnowManholeController) {
    cls.Base<TriggerComponentController>()
        .Field("idleSteamFx", &SnowManholeController::idleSteamFx)
        .Field("waterGeyser", &SnowManholeController::waterGeyser)
        .Field("playerTransform", &SnowManholeController::playerTransform)
        .Field("isTrigger", &SnowManholeController::isTrigger)
        .Field("triggerDistance", &SnowManholeController::triggerDistance);
}

void SnowManholeController::Start() {
    // Without a rider this leaves the distance at 0 and CheckFire tries again each frame; at a top
    // speed of 30 it becomes 45.
    TrackProximity::TakeRider(playerTransform, triggerDistance, HazardMotion::trapPadLeadTime);
}

void SnowManholeController::Update() {
    if (!TrackProximity::CheckFire(*transform(), playerTransform, triggerDistance,
                                   HazardMotion::trapPadLeadTime, isTrigger)) {
        return;
    }
    if (idleSteamFx != nullptr) {
        idleSteamFx->Stop();
    }
    if (waterGeyser != nullptr) {
        waterGeyser->Play();
    }
}
