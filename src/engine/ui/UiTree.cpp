/*
 * Walks the canvases recursively and hands each object to the visitor with its accumulated state.
 * WalkCanvas makes the root state; Visit folds in the object's own groups and mask, calls the
 * visitor, then derives a state for each child.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Groups multiply: 0.5 under 0.5 gives 0.25. With ignoreParentGroups the inherited values are
// reset first, leaving 0.5, but the clip stays.
void ApplyOwn(GameObject* object, UiNodeState& state) {
    for (const CanvasGroup* g : object->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) {
            continue;
        }
        if (g->ignoreParentGroups) {
            state.alpha = 1.0f;
            state.blocksRaycasts = true;
            state.interactable = true;
        }
        state.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        state.interactable = state.interactable && g->interactable;
    }
    const RectMask2D* mask = object->GetComponent<RectMask2D>();
    if (mask != nullptr && mask->enabled()) {
        const Rect bounds = state.frame.Bounds();
        // Nested masks narrow each other, and a rotated mask clips to its axis-aligned bounds.
        state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
        state.clipped = true;
    }
}

// The state is passed by value, so one child's groups and masks never reach its siblings.
void Visit(GameObject* object, UiNodeState state, const UiTree::Visitor& visit) {
    ApplyOwn(object, state);
    if (!visit(object, state)) {
        return;
    }
    // a copy: a visitor may re-parent or add children while we walk
    const std::vector<Transform*> children = object->transform()->children();
    for (Transform* child : children) {
        GameObject* go = child->gameObject();
        // activeSelf is enough here, since the walk does not go below an inactive child.
        if (!go->activeSelf() || go->isDestroyed()) {
            continue;
        }
        UiNodeState next = state;
        next.frame = RectTransform::ChildFrame(state.frame, go);
        Visit(go, next, visit);
    }
}

}  // namespace

void UiTree::WalkCanvas(Canvas* canvas, const Visitor& visit) {
    UiNodeState root;
    root.canvas = canvas;
    root.frame = RectTransform::RootFrame();
    Visit(canvas->gameObject(), root, visit);
}

void UiTree::Walk(const Visitor& visit) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        WalkCanvas(canvas, visit);
    }
}

}  // namespace engine
