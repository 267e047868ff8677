/*
 * Works through three linked parts, each optional: the animation gets its phase at start, and
 * renderer and collider are switched off on entry.
 */
#include "ride/track/StarController.h"

#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "ride/track/PickupSpin.h"

VONDREL_REGISTER(StarController) {
    cls.Base<TriggerComponentController>()
        .Field("rotateAni", &StarController::rotateAni)
        .Field("starRenderer", &StarController::starRenderer)
        .Field("starCollider", &StarController::starCollider);
}

void StarController::Start() {
    PickupSpin::SetPhase(rotateAni, *transform());
}

void StarController::ProcessTriggerEnter() {
    if (starRenderer != nullptr) {
        starRenderer->SetEnabled(false);
    }
    // Hiding alone would leave the star collectable, as the collider works without the renderer.
    if (starCollider != nullptr) {
        starCollider->SetEnabled(false);
    }
}
