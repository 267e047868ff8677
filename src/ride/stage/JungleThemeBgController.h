#pragma once
// A Jungle scenery prop: one piece from its list, turned (−90, 0, 0).

#include "engine/core/ClassRegistry.h"
#include "ride/stage/ThemeBgController.h"

class JungleThemeBgController : public ThemeBgController {
    VONDREL_CLASS(JungleThemeBgController)

protected:
    glm::vec3 PieceRotation() const override { return {-90.0f, 0.0f, 0.0f}; }
};
