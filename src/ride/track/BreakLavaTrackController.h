#pragma once
// A lava track that breaks up: 1.5 s of travel at top speed before the rider
// arrives it plays its break animation, whose event calls PlayDustEffect. It does
// nothing to the rider.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

class BreakLavaTrackController : public TriggerComponentController {
    VONDREL_CLASS(BreakLavaTrackController)

    BreakLavaTrackController() { triggerCompType = TriggerComponentType::LavaBreakTrack; }

    /// The loose stone of the model; kept for the template, the pad does not move it.
    engine::GameObject* stone = nullptr;
    engine::Animation* breakAnimation = nullptr;
    engine::ParticleSystem* dustFx = nullptr;

    // computed
    engine::Transform* playerTransform = nullptr;
    bool isTrigger = false;
    float triggerDistance = 0.0f;

    /// Called by an event of the break animation.
    void PlayDustEffect();

    void Start() override;
    void Update() override;
};
