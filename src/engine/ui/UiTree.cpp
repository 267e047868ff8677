#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentsOf.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

/// The children of every object on the walk's current path, one run of them per
/// depth, in storage kept from frame to frame (a walk allocates nothing).
struct WalkStack {
    static constexpr int kRuntimeRank = 30;
    static constexpr const char* kRuntimeName = "UI walk stack";
    std::vector<Transform*> children;
    std::vector<Canvas*> canvases;
};

void ApplyOwn(GameObject* object, UiNodeState& state) {
    const RectMask2D* mask = nullptr;
    for (const auto& component : object->components()) {
        if (mask == nullptr) {
            mask = ComponentAs<const RectMask2D>(component.get());
        }
        const auto* g = ComponentAs<const CanvasGroup>(component.get());
        if (g == nullptr || !g->enabled()) {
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
    if (mask != nullptr && mask->enabled()) {
        const Rect bounds = state.frame.Bounds();
        state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
        state.clipped = true;
    }
}

void Visit(GameObject* object, UiNodeState state, const UiTree::Visitor& visit) {
    ApplyOwn(object, state);
    if (!visit(object, state)) {
        return;
    }
    // a copy: a visitor may re-parent or add children while we walk (a visitor that
    // walks again stacks its runs above this one and takes them off again)
    std::vector<Transform*>& stack = Runtime::Part<WalkStack>().children;
    const std::vector<Transform*>& children = object->transform()->children();
    const size_t base = stack.size();
    stack.insert(stack.end(), children.begin(), children.end());
    const size_t end = stack.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* go = stack[i]->gameObject();
        if (!go->activeSelf() || go->isDestroyed()) {
            continue;
        }
        UiNodeState next = state;
        next.frame = RectTransform::ChildFrame(state.frame, go);
        Visit(go, next, visit);
    }
    stack.resize(base);
}

}  // namespace

void UiTree::WalkCanvas(Canvas* canvas, const Visitor& visit) {
    UiNodeState root;
    root.canvas = canvas;
    root.frame = RectTransform::RootFrame();
    Visit(canvas->gameObject(), root, visit);
}

void UiTree::Walk(const Visitor& visit) {
    std::vector<Canvas*>& stack = Runtime::Part<WalkStack>().canvases;
    const size_t base = stack.size();
    Canvas::AppendRootCanvases(stack);
    const size_t end = stack.size();
    for (size_t i = base; i < end; ++i) {
        WalkCanvas(stack[i], visit);
    }
    stack.resize(base);
}

}  // namespace engine
