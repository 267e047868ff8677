#pragma once
// A stretch of lava track that collapses: 3 s of travel at top speed before the
// rider arrives it plays its collapse animation once, whose events raise two
// clouds of dust.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

class CollapsedLavaTrackController : public engine::Component {
    VONDREL_CLASS(CollapsedLavaTrackController)

    engine::Animation* collapsedAnimation = nullptr;
    engine::ParticleSystem* firstDustFx = nullptr;
    engine::ParticleSystem* secondDustFx = nullptr;

    // computed
    engine::Transform* playerTransform = nullptr;
    bool isTrigger = false;
    float triggerDistance = 0.0f;

    /// Called by events of the collapse animation.
    void PlayFirstDustEffect();
    void PlaySecondDustEffect();

    void Start() override;
    void Update() override;
};
