/*
 * Takes the charger out of play when it is entered.
 */
#include "ride/track/BoostChargerController.h"

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

VONDREL_REGISTER(BoostChargerController) {
    cls.Base<TriggerComponentController>()
        .Field("boostChargerRenderer", &BoostChargerController::boostChargerRenderer)
        .Field("boostCollider", &BoostChargerController::boostCollider);
}

// Each part is checked by itself, so a charger without a renderer still loses its collider and
// cannot be entered again.
void BoostChargerController::ProcessTriggerEnter() {
    if (boostChargerRenderer != nullptr) {
        boostChargerRenderer->SetEnabled(false);
    }
    if (boostCollider != nullptr) {
        boostCollider->SetEnabled(false);
    }
}
