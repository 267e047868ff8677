#pragma once
// A coin on the track. Entering it hides the coin and switches its collider
// off, so it is taken once; the object stays in the scene. The dispatcher then
// pays the gold and plays the coin burst.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

namespace engine {
class Animation;
class Collider;
class Renderer;
}  // namespace engine

class CoinController : public TriggerComponentController {
    VONDREL_CLASS(CoinController)

    CoinController() { triggerCompType = TriggerComponentType::SmallCoin; }

    /// The spin; its state "CoinAnimation" starts at a phase set by the coin's z.
    engine::Animation* rotateAni = nullptr;
    engine::Renderer* coinRenderer = nullptr;
    engine::Collider* coinCollider = nullptr;

    /// The spin phase; the stage builder places a segment after creating it, so the
    /// pickup's world z is known when it starts.
    void Start() override;
    void ProcessTriggerEnter() override;
};
