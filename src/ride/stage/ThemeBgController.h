#pragma once
// What the Jungle, Lava and Snow props share: when the prop is created it
// builds one scenery piece picked at random from bgObj as its child at local
// (0, 0, 30), turned by the theme's rotation. The pick is made once, so a
// recycled prop keeps its piece. The piece templates hold their model in a
// child that undoes that rotation.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Prefab;
}

class ThemeBgController : public engine::Component {
    VONDREL_CLASS(ThemeBgController)

    /// The scenery pieces to pick from.
    std::vector<engine::Prefab*> bgObj;

    /// The piece built in Awake, or nullptr.
    engine::GameObject* Piece() const { return piece_; }

    void Awake() override;

protected:
    /// The piece's local Euler angles, degrees.
    virtual glm::vec3 PieceRotation() const = 0;

private:
    engine::GameObject* piece_ = nullptr;
};
