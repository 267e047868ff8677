/*
 * Turns the state of the mouse button into down, up, click and drag calls on UI components.
 * Process is the entry point: it feeds Press, Move and Release in that order, and they share one
 * State that remembers which objects the current press belongs to. Raycasts walk the UI tree to
 * find the graphic under a point, and events then go to the nearest object, from that graphic
 * upwards, with a fitting handler.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// Objects are held by id, with 0 for none, because one may be destroyed between press and release;
// Alive turns an id back into a pointer just before use.
struct State {
    static constexpr int kRuntimeRank = 30;
    static constexpr const char* kRuntimeName = "UI events";
    bool pressed = false;
    std::uint64_t pressObject = 0;  // took the press (down handler, else click handler)
    std::uint64_t clickObject = 0;  // click handler under the press
    std::uint64_t dragObject = 0;   // drag handler under the press
    std::uint64_t hitObject = 0;    // the raycast target first hit
    bool dragging = false;
    bool eligibleForClick = false;
    glm::vec2 pressCanvas{0.0f};
    glm::vec2 pressScreen{0.0f};
    glm::vec2 lastCanvas{0.0f};
};

State& Get() {
    return Runtime::Part<State>();
}

GameObject* Alive(std::uint64_t id) {
    if (id == 0 || !GameObject::IsAlive(id)) {
        return nullptr;
    }
    return World::Get().FindById(id);
}

template <class I>
bool HasHandler(const GameObject* object) {
    for (const auto& c : object->components()) {
        // The cast goes sideways from Component to a handler interface it may also implement, so
        // it has to be a dynamic_cast.
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// the object itself or its first ancestor with an enabled handler
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from != nullptr ? from->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (HasHandler<I>(t->gameObject())) {
            return t->gameObject();
        }
    }
    return nullptr;
}

template <class I, class F>
void Execute(GameObject* target, F&& call) {
    if (target == nullptr || !target->activeInHierarchy()) {
        return;
    }
    // Collected before the first call, so that a handler adding components to the target does not
    // disturb the loop over them.
    std::vector<I*> handlers;
    for (const auto& c : target->components()) {
        if (auto* h = dynamic_cast<I*>(c.get()); h != nullptr && c->isActiveAndEnabled()) {
            handlers.push_back(h);
        }
    }
    for (I* h : handlers) {
        call(*h);
    }
}

PointerEventData MakeData(glm::vec2 canvas, glm::vec2 screen) {
    const State& s = Get();
    PointerEventData d;
    d.position = canvas;
    d.screenPosition = screen;
    // Measured from the last processed position, so callers must build the data before they update
    // lastCanvas.
    d.delta = canvas - s.lastCanvas;
    d.pressPosition = s.pressCanvas;
    d.pointerPress = Alive(s.pressObject);
    d.pointerCurrentRaycast = Alive(s.hitObject);
    d.dragging = s.dragging;
    return d;
}

// Ends the press in a fixed order: pointer up, then click, then end of drag, and last the state is
// cleared. All three get the same data, taken before the first handler runs.
void Release(glm::vec2 canvas, glm::vec2 screen) {
    State& s = Get();
    const PointerEventData data = MakeData(canvas, screen);
    Execute<IPointerUpHandler>(Alive(s.pressObject),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Raycast again after the up handlers, since they may have changed what is under the pointer.
    // Pressing a button's label and releasing on its background still clicks, because both lead up
    // to the same click object.
    Graphic* over = EventSystem::RaycastTopmost(canvas);
    GameObject* clickNow = FindHandler<IPointerClickHandler>(over ? over->gameObject() : nullptr);
    if (s.eligibleForClick && clickNow != nullptr && clickNow->id() == s.clickObject) {
        Execute<IPointerClickHandler>(clickNow,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (s.dragging) {
        Execute<IDragHandler>(Alive(s.dragObject), [&](IDragHandler& h) { h.OnEndDrag(data); });
    }
    // Forgets the press but keeps the position, from which the next delta is measured.
    s = State{};
    s.lastCanvas = canvas;
}

void Press(glm::vec2 canvas, glm::vec2 screen) {
    State& s = Get();
    s = State{};
    s.pressed = true;
    s.pressCanvas = canvas;
    s.pressScreen = screen;
    s.lastCanvas = canvas;
    s.eligibleForClick = true;
    Graphic* hit = EventSystem::RaycastTopmost(canvas);
    GameObject* hitObject = hit != nullptr ? hit->gameObject() : nullptr;
    s.hitObject = hitObject != nullptr ? hitObject->id() : 0;
    // Each handler is looked up on its own, so a button inside a scrolling list can take the down
    // and click while the list takes the drag.
    GameObject* down = FindHandler<IPointerDownHandler>(hitObject);
    GameObject* click = FindHandler<IPointerClickHandler>(hitObject);
    GameObject* drag = FindHandler<IDragHandler>(hitObject);
    s.clickObject = click != nullptr ? click->id() : 0;
    s.dragObject = drag != nullptr ? drag->id() : 0;
    // Without a down handler the click handler's object counts as pressed, though no down call is
    // made for it.
    GameObject* press = down != nullptr ? down : click;
    s.pressObject = press != nullptr ? press->id() : 0;
    const PointerEventData data = MakeData(canvas, screen);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void Move(glm::vec2 canvas, glm::vec2 screen) {
    State& s = Get();
    GameObject* drag = Alive(s.dragObject);
    // The threshold is in screen pixels, not canvas units, so canvas scaling does not change how
    // far the pointer must travel. Without a drag handler the press stays a possible click however
    // far it moves.
    if (drag != nullptr && !s.dragging &&
        glm::length(screen - s.pressScreen) >= EventSystem::kDragThresholdPixels) {
        s.dragging = true;
        // Built after dragging is set, so OnBeginDrag already sees it as true.
        const PointerEventData begin = MakeData(canvas, screen);
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(begin); });
        // When one object holds both roles it keeps its press and may still click on release.
        if (s.pressObject != s.dragObject) {
            // the drag takes the press: the pressed object lets go and will not click
            const PointerEventData up = MakeData(canvas, screen);
            Execute<IPointerUpHandler>(Alive(s.pressObject),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            // Cleared only after the up call, whose data still names the object; Release then
            // finds no pressed object and sends no second up.
            s.pressObject = 0;
            s.eligibleForClick = false;
        }
    }
    if (s.dragging && canvas != s.lastCanvas) {
        const PointerEventData data = MakeData(canvas, screen);
        // Looked up again, because OnBeginDrag may just have destroyed the object. The first
        // OnDrag can follow in the same call as OnBeginDrag.
        Execute<IDragHandler>(Alive(s.dragObject), [&](IDragHandler& h) { h.OnDrag(data); });
    }
    s.lastCanvas = canvas;
}

}  // namespace

// Press is handled before movement and release, so a button that goes down and up between two
// calls can still give a full click in one call.
void EventSystem::Process() {
    State& s = Get();
    const glm::vec2 screen = Input::mousePosition();
    const glm::vec2 canvas = Screen::ScreenToCanvas(screen);
    if (Input::GetMouseButtonDown()) {
        if (s.pressed) {
            Release(canvas, screen);  // a release we never saw
        }
        Press(canvas, screen);
    }
    if (s.pressed) {
        Move(canvas, screen);
    }
    if (s.pressed && !Input::GetMouseButton()) {
        Release(canvas, screen);
    }
    if (!s.pressed) {
        s.lastCanvas = canvas;
    }
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 canvasPoint) {
    std::vector<Graphic*> hits;
    UiTree::Walk([&](GameObject* object, const UiNodeState& state) {
        if (!state.blocksRaycasts) {
            return true;  // the group lets rays through
        }
        if (state.clipped && !state.clip.Contains(canvasPoint)) {
            return true;
        }
        // A miss skips only this object's graphics; the walk goes on, as children are tested
        // against their own state.
        for (Graphic* g : object->GetComponents<Graphic>()) {
            if (g->raycastTarget && g->isActiveAndEnabled() &&
                g->HitTest(canvasPoint, state.frame)) {
                hits.push_back(g);
            }
        }
        return true;
    });
    // The walk collects hits back to front, so reversing them puts the topmost first, which
    // RaycastTopmost relies on.
    return {hits.rbegin(), hits.rend()};
}

Graphic* EventSystem::RaycastTopmost(glm::vec2 canvasPoint) {
    const std::vector<Graphic*> hits = RaycastAll(canvasPoint);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* EventSystem::ClickHandlerAt(glm::vec2 canvasPoint) {
    Graphic* hit = RaycastTopmost(canvasPoint);
    // Only the topmost graphic and its ancestors are searched; a graphic without a click handler
    // hides any button behind it.
    return FindHandler<IPointerClickHandler>(hit != nullptr ? hit->gameObject() : nullptr);
}

bool EventSystem::IsPointerOverUi() {
    return RaycastTopmost(Input::mouseCanvasPosition()) != nullptr;
}

// Gives nullptr without a press, after a drag has taken the press over, or once the object is
// gone.
GameObject* EventSystem::pressedObject() {
    return Alive(Get().pressObject);
}

// Drops a press in progress silently: no up, click or end-of-drag call is made.
void EventSystem::Reset() {
    Get() = State{};
}

}  // namespace engine
