#pragma once
// A boost charger. Entering it hides it and switches its collider off, so it is
// taken once; the dispatcher then charges the rider's boost in full.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

class BoostChargerController : public TriggerComponentController {
    VONDREL_CLASS(BoostChargerController)

    BoostChargerController() { triggerCompType = TriggerComponentType::BoostCharger; }

    engine::Renderer* boostChargerRenderer = nullptr;
    engine::Collider* boostCollider = nullptr;

    void ProcessTriggerEnter() override;
};
