#pragma once
// The stage's star. Entering it hides the star and switches its collider
// off, so it is taken once; the object stays in the scene. The dispatcher then
// marks the star as held and plays its effect and sound.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

namespace engine {
class Animation;
class Collider;
class Renderer;
}  // namespace engine

class StarController : public TriggerComponentController {
    VONDREL_CLASS(StarController)

    StarController() { triggerCompType = TriggerComponentType::Star; }

    /// The spin; its state "CoinAnimation" starts at a phase set by the star's z.
    engine::Animation* rotateAni = nullptr;
    engine::Renderer* starRenderer = nullptr;
    engine::Collider* starCollider = nullptr;

    /// The spin phase; the stage builder places a segment after creating it, so the
    /// pickup's world z is known when it starts.
    void Start() override;
    void ProcessTriggerEnter() override;
};
