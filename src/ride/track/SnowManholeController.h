#pragma once
// A manhole on a snow track: 1.5 s of travel at top speed before the rider
// arrives, its idle steam stops and a water geyser shoots up. Entering it throws
// the rider up and counts as a hit.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

namespace engine {
class ParticleSystem;
}

class SnowManholeController : public TriggerComponentController {
    VONDREL_CLASS(SnowManholeController)

    SnowManholeController() { triggerCompType = TriggerComponentType::Manhole; }

    engine::ParticleSystem* idleSteamFx = nullptr;
    engine::ParticleSystem* waterGeyser = nullptr;

    // computed
    engine::Transform* playerTransform = nullptr;
    bool isTrigger = false;
    float triggerDistance = 0.0f;

    void Start() override;
    void Update() override;
};
