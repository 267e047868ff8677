#pragma once
// A flame thrower beside the track: its flame starts triggerDistance seconds of
// travel at top speed before the rider arrives. The flame volume is a trigger
// that hurts the rider only when entered.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

class FlameThrowerController : public TriggerComponentController {
    VONDREL_CLASS(FlameThrowerController)

    FlameThrowerController() { triggerCompType = TriggerComponentType::JungleFlameThrower; }

    engine::ParticleSystem* flameFx = nullptr;
    engine::AudioSource* flameSfx = nullptr;
    /// Set on the template as a lead time in seconds; a distance in units once started.
    float triggerDistance = 1.0f;

    // computed
    engine::Transform* playerTransform = nullptr;
    bool isTrigger = false;

    void Start() override;
    void Update() override;

private:
    float leadTime_ = 0.0f;
};
