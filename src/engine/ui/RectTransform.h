#pragma once
// The layout rectangle of a UI element, a component beside the object's
// Transform. Its anchors (fractions of the parent's rectangle), pivot (a
// fraction of its own), anchored position (the pivot's offset from the anchor
// point) and size delta (its size beyond the anchors' span) are canvas units.
//
// The Transform still counts: its local position adds to the anchored position
// (a closed panel parks at x = 5000), its local scale and z rotation turn and
// scale the element about its pivot. An object under a canvas without a
// RectTransform fills its parent. The canvas itself covers the whole window.

#include <array>
#include <glm/vec2.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    VONDREL_CLASS(RectTransform)
public:
    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    /// The rectangle in local units: its lower-left corner is −pivot × size.
    Rect rect() const;
    /// Where it stands now (walks up to the canvas).
    UiFrame frame() const;
    /// Canvas units: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> GetCanvasCorners() const { return frame().Corners(); }
    Rect canvasRect() const { return frame().Bounds(); }
    bool ContainsCanvasPoint(glm::vec2 canvas) const { return frame().Contains(canvas); }
    /// The canvas this element is drawn on (the topmost Canvas above it), or nullptr.
    Canvas* canvas() const;

    /// Makes the rectangle this wide or tall while keeping its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetAnchoredPositionX(float x) { anchoredPosition.x = x; }
    void SetAnchoredPositionY(float y) { anchoredPosition.y = y; }

    /// Where an object stands (an object without a RectTransform fills its parent).
    static UiFrame FrameOf(const GameObject* object);
    /// A child's frame from its parent's.
    static UiFrame ChildFrame(const UiFrame& parent, const GameObject* child);
    /// The canvas: the whole window in canvas units.
    static UiFrame RootFrame();
};

}  // namespace engine
