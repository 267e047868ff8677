#pragma once
// A Snow scenery prop: one piece from its list, turned (−90, 180, 0).

#include "engine/core/ClassRegistry.h"
#include "ride/stage/ThemeBgController.h"

class SnowThemeBgController : public ThemeBgController {
    VONDREL_CLASS(SnowThemeBgController)

protected:
    glm::vec3 PieceRotation() const override { return {-90.0f, 180.0f, 0.0f}; }
};
