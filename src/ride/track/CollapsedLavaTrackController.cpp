/*
 * Starts the collapse animation when the rider comes within the lead time. Start prepares the
 * rider and the trigger distance, and Update polls them until the check fires. The two dust
 * methods are not called from here; they are registered by name for the animation's events, so
 * renaming one means changing the clips that call it.
 */
#include "ride/track/CollapsedLavaTrackController.h"

#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "ride/track/HazardMotion.h"
#include "ride/track/TrackProximity.h"

VONDREL_REGISTER(CollapsedLavaTrackController) {
    cls.Field("collapsedAnimation", &CollapsedLavaTrackController::collapsedAnimation)
        .Field("firstDustFx", &CollapsedLavaTrackController::firstDustFx)
        .Field("secondDustFx", &CollapsedLavaTrackController::secondDustFx)
        .Field("playerTransform", &CollapsedLavaTrackController::playerTransform)
        .Field("isTrigger", &CollapsedLavaTrackController::isTrigger)
        .Field("triggerDistance", &CollapsedLavaTrackController::triggerDistance)
        .Method("PlayFirstDustEffect", &CollapsedLavaTrackController::PlayFirstDustEffect)
        .Method("PlaySecondDustEffect", &CollapsedLavaTrackController::PlaySecondDustEffect);
}

void CollapsedLavaTrackController::Start() {
    TrackProximity::TakeRider(playerTransform, triggerDistance,
                              HazardMotion::collapsedLavaLeadTime);
}

void CollapsedLavaTrackController::Update() {
    // isTrigger is handed to the check along with the distance, and a false result ends the
    // frame's work before the animation is touched.
    if (!TrackProximity::CheckFire(*transform(), playerTransform, triggerDistance,
                                   HazardMotion::collapsedLavaLeadTime, isTrigger)) {
        return;
    }
    if (collapsedAnimation != nullptr) {
        collapsedAnimation->Play();
    }
}

void CollapsedLavaTrackController::PlayFirstDustEffect() {
    // The clip may raise its event on a template without this effect, so the pointer is tested
    // first.
    if (firstDustFx != nullptr) {
        firstDustFx->Play();
    }
}

void CollapsedLavaTrackController::PlaySecondDustEffect() {
    if (secondDustFx != nullptr) {
        secondDustFx->Play();
    }
}
