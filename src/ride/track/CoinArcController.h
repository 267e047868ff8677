#pragma once
// The arc of coins over a jump board. Shortly after it is created (when the
// rider has been built) it lays its coins out along one second of travel at the
// rider's top speed, rising from 2.5 to 5 units and back, so every bike gets an
// arc of its own length.

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class CoinArcController : public engine::Component {
    VONDREL_CLASS(CoinArcController)

    /// The coins of the arc, in riding order; at least two.
    std::vector<engine::Transform*> coins;

    /// Seconds of game time between creation and the layout.
    static constexpr float layoutDelay = 0.01f;

    void Awake() override;

private:
    engine::Routine LayOutCoins();
};
