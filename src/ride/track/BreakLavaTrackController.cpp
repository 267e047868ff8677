/*
 * Starts the break animation when the rider comes within the lead time, and leaves the dust to the
 * animation. Start prepares the rider and the distance, Update polls them, and PlayDustEffect is
 * registered by name so that an animation event can reach it.
 */
#include "ride/track/BreakLavaTrackController.h"

#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "ride/track/HazardMotion.h"
#include "ride/track/TrackProximity.h"

VONDREL_REGISTER(BreakLavaTrackController) {
    cls.Base<TriggerComponentController>()
        .Field("stone", &BreakLavaTrackController::stone)
        .Field("breakAnimation", &BreakLavaTrackController::breakAnimation)
        .Field("dustFx", &BreakLavaTrackController::dustFx)
        .Field("playerTransform", &BreakLavaTrackController::playerTransform)
        .Field("isTrigger", &BreakLavaTrackController::isTrigger)
        .Field("triggerDistance", &BreakLavaTrackController::triggerDistance)
        .Method("PlayDustEffect", &BreakLavaTrackController::PlayDustEffect);
}

void BreakLavaTrackController::Start() {
    // triggerDistance is worked out here from the fixed lead time, so a value set on the template
    // does not count.
    TrackProximity::TakeRider(playerTransform, triggerDistance, HazardMotion::trapPadLeadTime);
}

void BreakLavaTrackController::Update() {
    if (!TrackProximity::CheckFire(*transform(), playerTransform, triggerDistance,
                                   HazardMotion::trapPadLeadTime, isTrigger)) {
        return;
    }
    if (breakAnimation != nullptr) {
        breakAnimation->Play();
    }
}

void BreakLavaTrackController::PlayDustEffect() {
    if (dustFx != nullptr) {
        dustFx->Play();
    }
}
