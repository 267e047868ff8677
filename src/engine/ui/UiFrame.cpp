/*
 * Maps points between an element's local units and the canvas, and derives corners, bounds and
 * scale from the same matrix. Contains in the header depends on CanvasToLocal.
 */
#include "engine/ui/UiFrame.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

glm::vec2 UiFrame::CanvasToLocal(glm::vec2 canvas) const {
    // For an affine matrix without skew this is x scale times y scale in size, so zero on either
    // axis leaves nothing to invert.
    const float det = glm::determinant(toCanvas);
    if (std::abs(det) < 1e-12f) {
        return glm::vec2(1e30f);  // scaled to nothing: contains no point
    }
    const glm::vec3 p = glm::inverse(toCanvas) * glm::vec3(canvas, 1.0f);
    return {p.x, p.y};
}

std::array<glm::vec2, 4> UiFrame::Corners() const {
    const glm::vec2 lo = rect.min;
    const glm::vec2 hi = rect.max();
    return {LocalToCanvas(lo), LocalToCanvas({lo.x, hi.y}), LocalToCanvas(hi),
            LocalToCanvas({hi.x, lo.y})};
}

Rect UiFrame::Bounds() const {
    const auto c = Corners();
    glm::vec2 lo = c[0];
    glm::vec2 hi = c[0];
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

float UiFrame::scale() const {
    // The first column is where the local x unit lands, so its length is unaffected by rotation.
    return glm::length(glm::vec2(toCanvas[0][0], toCanvas[0][1]));
}

}  // namespace engine
