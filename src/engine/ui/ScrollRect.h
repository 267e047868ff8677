#pragma once
// A scrolling list: dragging inside the viewport moves the content with the
// pointer; on release it keeps moving and slows down (inertia). Clamped
// content never leaves the viewport: it stops at its first and last item, and
// content smaller than the viewport rests where its pivot puts it (top for a
// pivot at the top). Put a RectMask2D on the viewport to clip the content.

#include <glm/vec2.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IPointerDownHandler, public IDragHandler {
    VONDREL_CLASS(ScrollRect)
public:
    enum class MovementType { Unrestricted, Clamped };

    RectTransform* content = nullptr;
    /// nullptr: the scroll rect's own rectangle.
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    /// The share of the speed left after one second of coasting.
    float decelerationRate = 0.135f;
    /// Canvas units per second.
    glm::vec2 velocity{0.0f};

    /// 0: the content's bottom in view, 1: its top.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    /// 0: the content's left edge in view, 1: its right edge.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void StopMovement() { velocity = glm::vec2(0.0f); }
    /// Moves the content the least that brings a rectangle of it (canvas units)
    /// inside the viewport, along the axes that scroll.
    void ScrollIntoView(const Rect& canvasRect);
    bool isDragging() const { return dragging_; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    RectTransform* View() const;
    /// The content's and the viewport's rectangles in the viewport's units.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    /// How far the content must move to be back inside (zero when it is).
    glm::vec2 ClampOffset(glm::vec2 delta) const;
    glm::vec2 PointerInView(glm::vec2 canvas) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalized(int axis, float value);
    float Normalized(int axis) const;

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

}  // namespace engine
