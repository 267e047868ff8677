#pragma once
// A dangerous-overtake pad: spent when the rider leaves it, by switching its
// collider off. Its trigger collider sits on the pad's own object, since leaving
// a volume reaches only the volume's own object.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

namespace engine {
class Collider;
}

class DangerousOvertakeController : public TriggerComponentController {
    VONDREL_CLASS(DangerousOvertakeController)

    DangerousOvertakeController() { triggerCompType = TriggerComponentType::DangerousOvertake; }

    engine::Collider* localCollider = nullptr;

    void ProcessTriggerExit() override;
};
