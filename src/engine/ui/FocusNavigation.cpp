/*
 * Moves a keyboard focus among the buttons on screen and clicks the focused one. Process reads the
 * keys, asks Reachable for a fresh list of controls, finds the remembered one in it by id, and
 * then does one thing: shows the focus, steps it, or clicks. The result stays in one shared State,
 * from which Draw later takes the rectangle for the frame, so Draw shows what the last Process
 * stored. Only the id is kept between frames, not a pointer, so a destroyed object is noticed
 * rather than followed.
 */
#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

// the colour of the focus frame: warm yellow, opaque, reads on every panel
constexpr Color kFrameColor{1.0f, 0.84f, 0.25f, 1.0f};
// controls whose tops lie closer than this share a row for Tab
constexpr float kRowTolerance = 24.0f;

// An id of 0 means no focus. The id outlives visible going false, so after a pointer press the
// next key shows the frame on the same control if it can still be reached.
struct State {
    std::uint64_t focused = 0;
    bool visible = false;
    Rect bounds;  // of the focused control, canvas units
    std::function<bool()> arrowClaim;
};

State& Get() {
    static State state;
    return state;
}

// a button that would act on a click
bool IsControl(const GameObject* object) {
    // One usable button is enough; a disabled or non-interactable one beside it does not count
    // against the object.
    for (const Button* button : object->GetComponents<Button>()) {
        if (button->isActiveAndEnabled() && button->IsInteractable()) {
            return true;
        }
    }
    return false;
}

// the nearest enabled canvas group on the object or above it, or nullptr
const GameObject* GroupOf(const GameObject* object) {
    for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (g->enabled()) {
                return t->gameObject();
            }
        }
    }
    return nullptr;
}

// Tops 500 and 480 differ by 20, so the two share a row and the left edge decides; 500 and 470
// differ by 30, so the higher comes first.
bool ReadingOrder(const FocusNavigation::Control& a, const FocusNavigation::Control& b) {
    const float topA = a.bounds.max().y;
    const float topB = b.bounds.max().y;
    if (std::abs(topA - topB) > kRowTolerance) {
        return topA > topB;  // y grows upwards: higher first
    }
    return a.bounds.min.x < b.bounds.min.x;
}

// the control nearest in a direction, favouring those straight ahead
const FocusNavigation::Control* Nearest(const std::vector<FocusNavigation::Control>& controls,
                                        const FocusNavigation::Control& from, glm::vec2 direction) {
    // Stays nullptr when nothing lies ahead, and the caller then leaves the focus where it is.
    const FocusNavigation::Control* best = nullptr;
    float bestScore = 0.0f;
    const glm::vec2 origin = from.bounds.center();
    for (const auto& c : controls) {
        if (c.object == from.object) {
            continue;
        }
        const glm::vec2 d = c.bounds.center() - origin;
        const float ahead = d.x * direction.x + d.y * direction.y;
        // The direction has length 1, so the dot product is the distance along it and the cross
        // product the distance to the side of it.
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        if (ahead <= 1.0f) {
            continue;
        }
        // Sideways distance counts double. Going right, a control 100 ahead scores 100, while one
        // 60 ahead and 30 aside scores 120 and loses. On equal scores the earlier in reading order
        // stays.
        const float score = ahead + 2.0f * aside;
        if (best == nullptr || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    return best;
}

// "Canvas/Panel/PlayButton", for the log
std::string PathOf(const GameObject* object) {
    std::string path = object->name();
    for (const Transform* t = object->transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name() + "/" + path;
    }
    return path;
}

// Stands in for a pointer click at the centre of the control: press and current position are the
// same, and delta and dragging keep their defaults.
void Click(GameObject* object, const Rect& bounds) {
    PointerEventData data;
    data.position = bounds.center();
    data.pressPosition = data.position;
    data.screenPosition = Screen::CanvasToScreen(data.position);
    data.pointerPress = object;
    data.pointerCurrentRaycast = object;
    // The handlers are gathered before the first one runs, so a handler that adds or removes
    // components does not disturb the loop over them.
    std::vector<IPointerClickHandler*> handlers;
    for (const auto& c : object->components()) {
        if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get());
            h != nullptr && c->isActiveAndEnabled()) {
            handlers.push_back(h);
        }
    }
    for (IPointerClickHandler* h : handlers) {
        h->OnPointerClick(data);
    }
}

}  // namespace

// Works in two passes: the walk numbers the objects and collects candidates, then the candidates
// are tested and compared by group. The groups can be compared only once the walk has numbered
// them.
std::vector<FocusNavigation::Control> FocusNavigation::Reachable() {
    struct Candidate {
        Control control;
        std::int64_t groupOrder;  // −1: in no group
    };
    std::unordered_map<const GameObject*, std::int64_t> drawOrder;
    std::vector<Candidate> found;
    UiTree::Walk([&](GameObject* object, const UiNodeState& state) {
        // Numbered before the checks below, so a group object gets its number though it is no
        // control itself. Numbers start at 0, which keeps −1 below every group.
        drawOrder.emplace(object, static_cast<std::int64_t>(drawOrder.size()));
        if (state.alpha <= 0.0f || !state.blocksRaycasts || !state.interactable) {
            return true;
        }
        if (!IsControl(object)) {
            return true;
        }
        const Rect bounds = state.frame.Bounds();
        ScrollRect* list = nullptr;
        // The centre decides: a button partly in view but with its centre outside the clip counts
        // as scrolled out.
        if (state.clipped && !state.clip.Contains(bounds.center())) {
            list = object->GetComponentInParent<ScrollRect>();
            if (list == nullptr || !list->isActiveAndEnabled()) {
                return true;  // clipped for good
            }
        }
        found.push_back({{object, bounds, list}, -1});
        return true;
    });
    std::vector<Candidate> reachable;
    std::int64_t topGroup = -1;
    for (Candidate& c : found) {
        // what a click at its centre would reach
        // (scrolled out of view, it is reached once scrolled in; its panel's group decides)
        if (c.control.scrolledOut == nullptr &&
            EventSystem::ClickHandlerAt(c.control.bounds.center()) != c.control.object) {
            continue;
        }
        if (const GameObject* group = GroupOf(c.control.object)) {
            const auto at = drawOrder.find(group);
            c.groupOrder = at != drawOrder.end() ? at->second : -1;
        }
        // Only candidates that passed the click test raise this, so a group whose buttons are all
        // covered cannot take the focus from the others.
        topGroup = std::max(topGroup, c.groupOrder);
        reachable.push_back(c);
    }
    std::vector<Control> controls;
    // With group orders −1, 4 and 9 only the controls of 9 stay; when no control has a group,
    // topGroup is still −1 and all of them stay.
    for (const Candidate& c : reachable) {
        if (c.groupOrder == topGroup) {
            controls.push_back(c.control);
        }
    }
    std::stable_sort(controls.begin(), controls.end(), ReadingOrder);
    return controls;
}

// Tab goes before the arrows and the arrows before a press when several keys go down in one frame.
// While the frame is hidden, Return or Space only shows it and clicks nothing.
void FocusNavigation::Process() {
    State& s = Get();
    if (Input::GetMouseButtonDown()) {
        s.visible = false;  // the pointer took over
    }
    // An empty claim leaves the arrows to the focus. A claim that is set is asked on every call,
    // whether or not a key went down.
    const bool arrowsFree = !s.arrowClaim || !s.arrowClaim();
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    glm::vec2 direction{0.0f};
    if (arrowsFree) {
        if (Input::GetKeyDown(KeyCode::LeftArrow)) {
            direction = {-1.0f, 0.0f};
        } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
            direction = {1.0f, 0.0f};
        } else if (Input::GetKeyDown(KeyCode::UpArrow)) {
            direction = {0.0f, 1.0f};
        } else if (Input::GetKeyDown(KeyCode::DownArrow)) {
            direction = {0.0f, -1.0f};
        }
    }
    const bool move = tab || direction != glm::vec2(0.0f);
    const bool press = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    // While the frame shows, the walk goes on without any key, so the frame follows a moving
    // control and a lost one is replaced.
    if (!move && !press && !s.visible) {
        return;  // nothing to do: no walk over the UI
    }
    const std::vector<Control> controls = Reachable();
    // visible is left as it is: if the frame was showing, the first control gets the focus as soon
    // as one is reachable again.
    if (controls.empty()) {
        s.focused = 0;
        return;
    }
    auto current = std::find_if(controls.begin(), controls.end(),
                                [&](const Control& c) { return c.object->id() == s.focused; });
    if (current == controls.end()) {
        current = controls.begin();  // nothing focused yet, or it went out of reach
    }
    if (!s.visible) {
        // the first key shows where the focus is
        s.visible = true;
    } else if (tab) {
        const auto n = static_cast<std::ptrdiff_t>(controls.size());
        // Stepping back is written as n − 1 forward so the remainder is never negative: with 5
        // controls, Shift+Tab at index 0 gives 4 % 5 = 4, and Tab at index 4 gives 5 % 5 = 0.
        const std::ptrdiff_t step = Input::GetKey(KeyCode::Shift) ? n - 1 : 1;
        current = controls.begin() + (current - controls.begin() + step) % n;
    } else if (move) {
        // Nearest returns a pointer into controls, so subtracting data() gives its index.
        if (const Control* next = Nearest(controls, *current, direction)) {
            current = controls.begin() + (next - controls.data());
        }
    } else if (press) {
        Click(current->object, current->bounds);
    }
    if (s.focused != current->object->id()) {
        Debug::LogDebug("focus: " + PathOf(current->object));
    }
    // Repeated on each frame the focused control is still out of view, not just when it takes the
    // focus.
    if (current->scrolledOut != nullptr) {
        current->scrolledOut->ScrollIntoView(current->bounds);  // the frame follows next frame
    }
    s.focused = current->object->id();
    s.bounds = current->bounds;
}

void FocusNavigation::Draw(UiDrawList& list) {
    GameObject* object = focused();
    if (object == nullptr) {
        return;
    }
    const Rect& bounds = Get().bounds;
    const float w = kFrameWidth;
    // The frame lies outside the control: bounds from (100, 100) to (300, 150) with width 6 give
    // lo (94, 94) and hi (306, 156). The bottom and top bars take the corners, the side bars fit
    // between them.
    const glm::vec2 lo = bounds.min - glm::vec2(w);
    const glm::vec2 hi = bounds.max() + glm::vec2(w);
    const Rect bars[] = {Rect::FromMinMax(lo, {hi.x, lo.y + w}),
                         Rect::FromMinMax({lo.x, hi.y - w}, hi),
                         Rect::FromMinMax({lo.x, lo.y + w}, {lo.x + w, hi.y - w}),
                         Rect::FromMinMax({hi.x - w, lo.y + w}, {hi.x, hi.y - w})};
    // Clipping goes off first, so a mask set for earlier elements does not cut the frame.
    list.SetClip(false, Rect{});
    for (const Rect& bar : bars) {
        const glm::vec2 a = bar.min;
        const glm::vec2 b = bar.max();
        list.AddQuad(UiTextureRef::White(), {a, glm::vec2(a.x, b.y), b, glm::vec2(b.x, a.y)},
                     {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)},
                     kFrameColor);
    }
}

// Looks the object up by id on each call, so an object destroyed or deactivated since the last
// Process gives nullptr.
GameObject* FocusNavigation::focused() {
    const State& s = Get();
    if (!s.visible || s.focused == 0 || !GameObject::IsAlive(s.focused)) {
        return nullptr;
    }
    GameObject* object = World::Get().FindById(s.focused);
    return object != nullptr && object->activeInHierarchy() ? object : nullptr;
}

// Replaces the earlier claim; an empty function gives the arrows back to the focus.
void FocusNavigation::SetArrowKeyClaim(std::function<bool()> claim) {
    Get().arrowClaim = std::move(claim);
}

// The arrow claim survives a reset; clear it through SetArrowKeyClaim.
void FocusNavigation::Reset() {
    State& s = Get();
    s.focused = 0;
    s.visible = false;
}

}  // namespace engine
