#pragma once
// The walk over every UI element in draw order, shared by drawing and by the
// pointer: root canvases back to front, each depth-first with a parent before
// its children and siblings in order. Inactive objects and their children are
// left out. Each element comes with where it stands and what the canvas groups
// and masks above it say.

#include <functional>

#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Canvas;
class GameObject;

struct UiNodeState {
    Canvas* canvas = nullptr;
    UiFrame frame;
    float alpha = 1.0f;  // the product of the canvas groups' alphas
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;  // canvas units, when clipped
};

class UiTree {
public:
    /// Return false from visit to leave out the object's children.
    using Visitor = std::function<bool(GameObject* object, const UiNodeState& state)>;
    static void Walk(const Visitor& visit);
    static void WalkCanvas(Canvas* canvas, const Visitor& visit);
};

}  // namespace engine
