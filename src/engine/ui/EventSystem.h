#pragma once
// Pointer routing. Once a frame, in the input phase, the UI subsystem hands
// this frame's pointer (engine::Input) to Process:
// - a press goes to the topmost raycast target under the pointer: graphics
//   with raycastTarget on, active and enabled, not under a canvas group that
//   lets rays through, inside every mask above them; later canvases and later
//   siblings are on top. From that object the press climbs to the first
//   object with a pointer-down handler (and the first with a click handler,
//   and the first with a drag handler);
// - moving past the drag threshold begins a drag of the drag handler; when
//   that is another object than the one pressed, the pressed one gets its up
//   and no click;
// - the release sends up, then a click when the pointer is over the same
//   click handler it pressed, then the end of the drag.
// Handlers are components; a disabled one, or one on an inactive object, is
// passed over. Whether a button acts is the button's own business: a
// non-interactable one still catches the pointer and does nothing.

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class GameObject;
class Graphic;

class EventSystem {
public:
    /// Pixels a press moves before it becomes a drag.
    static constexpr float kDragThresholdPixels = 10.0f;

    /// Delivers this frame's pointer events (the UI subsystem's input phase).
    static void Process();
    /// Raycast targets under a canvas point, topmost first.
    static std::vector<Graphic*> RaycastAll(glm::vec2 canvasPoint);
    /// The topmost raycast target under a canvas point, or nullptr.
    static Graphic* RaycastTopmost(glm::vec2 canvasPoint);
    /// The object whose click handler a press and release at a canvas point would reach.
    static GameObject* ClickHandlerAt(glm::vec2 canvasPoint);
    /// True while a raycast target is under the pointer.
    static bool IsPointerOverUi();
    /// The object holding the current press, or nullptr.
    static GameObject* pressedObject();
    /// Forgets the current press (scene loads, tests).
    static void Reset();
};

}  // namespace engine
