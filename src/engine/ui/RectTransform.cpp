/*
 * Works out where a UI element stands by recursing from the object up to its root or outermost
 * canvas, then composing one child frame per level on the way back down. Nothing is cached here:
 * each query walks the hierarchy again, so a changed anchor or Transform shows in the next call.
 * Each frame pairs a rectangle in the element's own units, with the pivot at the origin, with a
 * matrix that takes those units to the canvas.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// an element without a RectTransform fills its parent
struct Placement {
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{0.0f};
};

Placement PlacementOf(const GameObject* object) {
    const RectTransform* r = object->GetComponent<RectTransform>();
    if (r == nullptr) {
        return {};
    }
    // The values fill Placement in its member order; all five are vec2, so a swapped pair would
    // still compile.
    return {r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta};
}

}  // namespace

VONDREL_REGISTER(RectTransform) {
    cls.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

UiFrame RectTransform::RootFrame() {
    const glm::vec2 lo = Screen::ScreenToCanvas({0.0f, 0.0f});
    const glm::vec2 hi = Screen::ScreenToCanvas(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    UiFrame frame;
    frame.rect = Rect::FromMinMax(lo, hi);
    return frame;
}

UiFrame RectTransform::ChildFrame(const UiFrame& parent, const GameObject* child) {
    const Placement r = PlacementOf(child);
    const Transform* t = child->transform();
    const glm::vec2 parentMin = parent.rect.min;
    const glm::vec2 parentSize = parent.rect.size;
    const glm::vec2 aMin = parentMin + r.anchorMin * parentSize;
    const glm::vec2 aMax = parentMin + r.anchorMax * parentSize;
    // With equal anchors the span is zero and sizeDelta is the whole size; with anchors 0 and 1 in
    // a parent 800 wide, a sizeDelta of -20 gives 780.
    const glm::vec2 size = (aMax - aMin) + r.sizeDelta;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * r.pivot + r.anchoredPosition +
                              glm::vec2(t->localPosition.x, t->localPosition.y);
    // local: translate to the pivot, turn, scale
    const glm::mat3 turn = glm::mat3_cast(t->localRotation);
    glm::mat3 local(1.0f);
    local[0] = glm::vec3(turn[0][0] * t->localScale.x, turn[0][1] * t->localScale.x, 0.0f);
    local[1] = glm::vec3(turn[1][0] * t->localScale.y, turn[1][1] * t->localScale.y, 0.0f);
    local[2] = glm::vec3(pivotAt, 1.0f);
    UiFrame frame;
    // The child's matrix stands on the right, so a point goes to the parent's units first and then
    // to the canvas.
    frame.toCanvas = parent.toCanvas * local;
    frame.rect = Rect(-r.pivot * size, size);
    return frame;
}

UiFrame RectTransform::FrameOf(const GameObject* object) {
    const Transform* parent = object->transform()->parent();
    // A canvas with no other canvas above it ignores its ancestors' placement; a nested canvas is
    // laid out like any other child.
    if (parent == nullptr || (object->GetComponent<Canvas>() != nullptr &&
                              parent->gameObject()->GetComponentInParent<Canvas>() == nullptr)) {
        return RootFrame();
    }
    return ChildFrame(FrameOf(parent->gameObject()), object);
}

Rect RectTransform::rect() const {
    return frame().rect;
}

UiFrame RectTransform::frame() const {
    return FrameOf(gameObject());
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
            // The walk goes on after a hit, so the last one kept is the topmost.
            found = c;
        }
    }
    return found;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Transform* parent = transform()->parent();
    const glm::vec2 parentSize =
        parent != nullptr ? FrameOf(parent->gameObject()).rect.size : RootFrame().rect.size;
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // Solves ChildFrame's size formula for sizeDelta: anchors 0 and 1 in a parent 800 wide and a
    // wanted 300 give 300 - 800 = -500.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

}  // namespace engine
