/*
 * Sets the coin's spin phase at the start and takes the coin out of play when it is entered.
 */
#include "ride/track/CoinController.h"

#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "ride/track/PickupSpin.h"

VONDREL_REGISTER(CoinController) {
    cls.Base<TriggerComponentController>()
        .Field("rotateAni", &CoinController::rotateAni)
        .Field("coinRenderer", &CoinController::coinRenderer)
        .Field("coinCollider", &CoinController::coinCollider);
}

void CoinController::Start() {
    PickupSpin::SetPhase(rotateAni, *transform());
}

// Only the renderer and collider are switched off, and a missing one does not stop the other.
void CoinController::ProcessTriggerEnter() {
    if (coinRenderer != nullptr) {
        coinRenderer->SetEnabled(false);
    }
    if (coinCollider != nullptr) {
        coinCollider->SetEnabled(false);
    }
}
