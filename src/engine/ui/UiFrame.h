#pragma once
// Where one UI element stands on the canvas: its rectangle in its own local
// units (origin at the pivot) and the transform from those units to canvas
// units (the 750 × 1334 reference canvas, origin bottom-left, y up).

#include <array>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {

struct UiFrame {
    glm::mat3 toCanvas{1.0f};
    Rect rect;

    glm::vec2 LocalToCanvas(glm::vec2 local) const {
        const glm::vec3 p = toCanvas * glm::vec3(local, 1.0f);
        return {p.x, p.y};
    }
    glm::vec2 CanvasToLocal(glm::vec2 canvas) const;
    /// Canvas corners: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> Corners() const;
    /// The axis-aligned bounds of the corners on the canvas.
    Rect Bounds() const;
    bool Contains(glm::vec2 canvas) const { return rect.Contains(CanvasToLocal(canvas)); }
    /// Canvas units per local unit (the accumulated scale, x axis).
    float scale() const;
};

}  // namespace engine
