/*
 * Scrolls a content rectangle inside a view by changing the content's anchored position. A drag
 * notes where pointer and content began, then places the content by the distance moved; LateUpdate
 * measures the speed meanwhile and lets the content coast after release. Bounds measures both
 * rectangles in the view's local units, and ClampOffset uses it to find the correction that keeps
 * the content's ends from leaving a gap. The normalized positions rest on the same measurement.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/render/EnumField.h"
#include "engine/ui/RectTransform.h"

VONDREL_ENUM_FIELD(engine::ScrollRect::MovementType, {"Unrestricted", "Clamped"})

namespace engine {

VONDREL_REGISTER(ScrollRect) {
    cls.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

// Can still be nullptr when the object has no RectTransform, so callers check the result.
RectTransform* ScrollRect::View() const {
    return viewport != nullptr ? viewport : GetComponent<RectTransform>();
}

// Returns false without touching the outputs when content or view is missing.
bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    const RectTransform* v = View();
    if (content == nullptr || v == nullptr) {
        return false;
    }
    const UiFrame viewFrame = v->frame();
    view = viewFrame.rect;
    const auto corners = content->frame().Corners();
    // Content may be turned or scaled against the view, so the box is taken around all four
    // converted corners.
    glm::vec2 lo = viewFrame.CanvasToLocal(corners[0]);
    glm::vec2 hi = lo;
    for (const glm::vec2& c : corners) {
        const glm::vec2 p = viewFrame.CanvasToLocal(c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    contentBounds = Rect::FromMinMax(lo, hi);
    // content smaller than the view counts as view-sized, placed by its pivot
    for (int i = 0; i < 2; ++i) {
        const float excess = view.size[i] - contentBounds.size[i];
        if (excess > 0.0f) {
            // For a view 400 high, content 100 high and pivot y 1, the excess is 300: min drops by
            // 300 and the top edge stays put, so short content rests against the top.
            contentBounds.min[i] -= excess * content->pivot[i];
            contentBounds.size[i] = view.size[i];
        }
    }
    return true;
}

// Takes a proposed move and returns what to add to it. With a view of 0 to 400 and content from
// −300 to 400, a move of 350 puts the lower edge at 50; the offset is −50, leaving a move of 300.
glm::vec2 ScrollRect::ClampOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    Rect view;
    Rect bounds;
    if (movementType == MovementType::Unrestricted || !Bounds(view, bounds)) {
        return offset;
    }
    bounds.min += delta;
    for (int i = 0; i < 2; ++i) {
        if ((i == 0 && !horizontal) || (i == 1 && !vertical)) {
            continue;
        }
        const float toMin = view.min[i] - bounds.min[i];      // < 0: a gap below (left)
        const float toMax = view.max()[i] - bounds.max()[i];  // > 0: a gap above (right)
        // The small margin ignores rounding errors. Bounds makes the content at least as large as
        // the view, so there cannot be a gap on both sides.
        if (toMin < -0.001f) {
            offset[i] = toMin;
        } else if (toMax > 0.001f) {
            offset[i] = toMax;
        }
    }
    return offset;
}

glm::vec2 ScrollRect::PointerInView(glm::vec2 canvas) const {
    const RectTransform* v = View();
    return v != nullptr ? v->frame().CanvasToLocal(canvas) : canvas;
}

// An axis that is switched off keeps its present position. Callers must have checked content for
// nullptr.
void ScrollRect::SetContentPosition(glm::vec2 position) {
    if (!horizontal) {
        position.x = content->anchoredPosition.x;
    }
    if (!vertical) {
        position.y = content->anchoredPosition.y;
    }
    content->anchoredPosition = position;
}

// Makes the smallest move that brings the rectangle in: with a view of 0 to 400, one from −120 to
// −20 moves up by 120. One larger than the view that sticks out below is aligned by its lower
// edge.
void ScrollRect::ScrollIntoView(const Rect& canvasRect) {
    const RectTransform* v = View();
    if (content == nullptr || v == nullptr) {
        return;
    }
    const UiFrame viewFrame = v->frame();
    const Rect view = viewFrame.rect;
    const glm::vec2 a = viewFrame.CanvasToLocal(canvasRect.min);
    const glm::vec2 b = viewFrame.CanvasToLocal(canvasRect.max());
    const glm::vec2 lo = glm::min(a, b);
    const glm::vec2 hi = glm::max(a, b);
    glm::vec2 delta{0.0f};
    for (int i = 0; i < 2; ++i) {
        if (lo[i] < view.min[i]) {
            delta[i] = view.min[i] - lo[i];
        } else if (hi[i] > view.max()[i]) {
            delta[i] = view.max()[i] - hi[i];
        }
    }
    StopMovement();
    SetContentPosition(content->anchoredPosition + delta);
}

void ScrollRect::OnPointerDown(const PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (content == nullptr || !isActiveAndEnabled()) {
        return;
    }
    dragging_ = true;
    velocity = glm::vec2(0.0f);
    // Measured from the press, not from where the drag was recognised, so the distance covered up
    // to the threshold is made good by the first OnDrag.
    pointerStart_ = PointerInView(data.pressPosition);  // the content moves with the finger
    contentStart_ = content->anchoredPosition;
    previousPosition_ = contentStart_;
}

// The position comes from the start of the drag rather than from small steps, so errors do not add
// up, and a pointer pulled past the end must come back by that much before the content moves.
void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || content == nullptr) {
        return;
    }
    const glm::vec2 moved = PointerInView(data.position) - pointerStart_;
    glm::vec2 position = contentStart_ + moved;
    // ClampOffset measures the content where it is now, so it needs the move from there, not from
    // the start.
    position += ClampOffset(position - content->anchoredPosition);
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // The velocity is kept, for LateUpdate to coast on.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

void ScrollRect::LateUpdate() {
    if (content == nullptr) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    if (dragging_) {
        // the speed the content is dragged at, smoothed, for the coast after release
        if (dt > 0.0f) {
            const glm::vec2 now = (content->anchoredPosition - previousPosition_) / dt;
            // At dt 0.02 the new speed has a weight of 0.2, so a jump from 0 to 1000 gives 200;
            // from 0.1 seconds on it is taken whole.
            velocity = glm::mix(velocity, now, std::min(1.0f, dt * 10.0f));
        }
    } else if (dt > 0.0f) {
        glm::vec2 position = content->anchoredPosition;
        if (inertia && glm::length(velocity) > 0.0f) {
            // The rate is the share of speed left after one second, whatever the frame rate: 0.25
            // over half a second leaves half.
            velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            // The decay alone would only creep towards zero, so a speed below 1 unit per second
            // ends the coast.
            if (glm::length(velocity) < 1.0f) {
                velocity = glm::vec2(0.0f);
            }
            position += velocity * dt;
        } else {
            velocity = glm::vec2(0.0f);
        }
        // Runs without any speed too, so content that was resized or moved past its end is put
        // back at once.
        const glm::vec2 offset = ClampOffset(position - content->anchoredPosition);
        for (int i = 0; i < 2; ++i) {
            if (offset[i] != 0.0f) {
                velocity[i] = 0.0f;  // it hit the end
            }
        }
        SetContentPosition(position + offset);
    }
    previousPosition_ = content->anchoredPosition;
}

// 0 when the lower or left edges meet, 1 when the upper or right ones do. A view of 0 to 400 over
// content from −150 to 450 has 200 of room and gives 150 / 200 = 0.75.
float ScrollRect::Normalized(int axis) const {
    Rect view;
    Rect bounds;
    if (!Bounds(view, bounds)) {
        return 0.0f;
    }
    const float room = bounds.size[axis] - view.size[axis];
    if (room <= 0.0f) {
        return view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f;
    }
    return (view.min[axis] - bounds.min[axis]) / room;
}

// The reverse of Normalized: 0.75 with 200 of room wants the content's lower edge 150 below the
// view's. It writes the position directly, so it also works on an axis that dragging may not move.
void ScrollRect::SetNormalized(int axis, float value) {
    Rect view;
    Rect bounds;
    if (!Bounds(view, bounds)) {
        return;
    }
    const float room = bounds.size[axis] - view.size[axis];
    const float wantedMin = view.min[axis] - std::clamp(value, 0.0f, 1.0f) * std::max(0.0f, room);
    content->anchoredPosition[axis] += wantedMin - bounds.min[axis];
}

float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}

}  // namespace engine
