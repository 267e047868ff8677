#pragma once
// A jump board: the dispatcher makes the rider jump; the board stays usable.
// With isCoinArc it carries an arc of coins over the jump, built from its coin
// arc template when the board is created.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

namespace engine {
class Prefab;
}

class JumpingBoardController : public TriggerComponentController {
    VONDREL_CLASS(JumpingBoardController)

    JumpingBoardController() { triggerCompType = TriggerComponentType::JumpingBoard; }

    /// The arc of coins (a template with a CoinArcController), used when isCoinArc.
    engine::Prefab* coinArcPrefab = nullptr;
    bool isCoinArc = false;

    /// Builds the coin arc as a child at local position 0, level with the world.
    void Awake() override;
};
