/*
 * Turns a "Class.field[i]" name into a game object and sends a pointer press to its centre. Press
 * relies on Probe, which resolves the name, checks that the object is shown and takes presses,
 * finds its centre and raycasts there to see what is on top. The press itself goes in through
 * Input as pointer events, so the object's handlers are not called from here.
 */
#include "engine/ui/ControlPress.h"

#include <charconv>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

struct Target {
    std::string cls;
    std::string field;
    size_t index = 0;
    bool indexed = false;
};

// Cuts at the first dot and an optional index: "StageSelectUIController.stages[3]" gives the
// class, the field "stages" and index 3. Text without a dot, or with a malformed index, gives
// nullopt.
std::optional<Target> Split(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    Target t{text.substr(0, dot), text.substr(dot + 1)};
    if (const size_t open = t.field.find('['); open != std::string::npos) {
        // Leaves out both brackets: "stages[3]" has 9 characters with '[' at 6, so 1 digit is
        // taken. When '[' is the last character the length wraps round, substr stops at the end of
        // the text, and the empty digits fail to parse.
        const std::string digits = t.field.substr(open + 1, t.field.size() - open - 2);
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), t.index);
        // The whole text between the brackets must be a number, so "[3x]" fails. The last test
        // catches "[34", where the digits read as a valid 3 but no bracket closes them.
        if (ec != std::errc() || end != digits.data() + digits.size() || t.field.back() != ']') {
            return std::nullopt;
        }
        t.field.resize(open);
        t.indexed = true;
    }
    return t;
}

// The object counts as its own ancestor; a null object gives false.
bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        if (t->gameObject() == ancestor) {
            return true;
        }
    }
    return false;
}

// on screen and taking presses: every canvas group above allows it, and a button is interactable
bool TakesPresses(const GameObject* object) {
    bool interactable = false;
    bool found = false;
    UiTree::Walk([&](GameObject* visited, const UiNodeState& state) {
        if (visited == object) {
            found = true;
            interactable = state.interactable;
            return false;
        }
        return !found;
    });
    // An object the walk did not reach is refused just like one under a group that is not
    // interactable.
    if (!found || !interactable) {
        return false;
    }
    // One disabled or non-interactable button is enough to refuse. An object without buttons
    // passes on its group state alone.
    for (const Button* button : object->GetComponents<Button>()) {
        if (!button->isActiveAndEnabled() || !button->interactable) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* ControlPress::ResultName(Result result) {
    switch (result) {
        case Result::Pressed:
            return "pressed";
        case Result::Missing:
            return "missing";
        case Result::Inactive:
            return "inactive";
        case Result::Covered:
            return "covered";
    }
    return "missing";
}

GameObject* ControlPress::Resolve(const std::string& text) {
    const std::optional<Target> target = Split(text);
    if (!target) {
        return nullptr;
    }
    const ClassInfo* cls = ClassRegistry::Find(target->cls);
    const FieldInfo* field = cls != nullptr ? cls->FindField(target->field) : nullptr;
    // Only a field that can list the objects it refers to has targets; a field without it cannot
    // name a control.
    if (field == nullptr || !field->targets) {
        return nullptr;
    }
    const Component* owner = World::Get().FindCreatedComponent(cls);
    if (owner == nullptr) {
        return nullptr;
    }
    std::vector<GameObject*> objects;
    field->targets(*owner, objects);
    // a single reference is named without an index, a list entry with one
    if (target->indexed ? target->index >= objects.size() : objects.size() != 1) {
        return nullptr;
    }
    GameObject* object = objects[target->indexed ? target->index : 0];
    // A reference may be empty or point to an object already destroyed; both come back as nullptr,
    // which Probe reports as Missing.
    return object != nullptr && !object->isDestroyed() ? object : nullptr;
}

std::optional<glm::vec2> ControlPress::CanvasCentre(const GameObject* object) {
    std::optional<glm::vec2> centre;
    UiTree::Walk([&](GameObject* visited, const UiNodeState& state) {
        if (visited == object) {
            // The rectangle is in the element's own space, so its centre has to go through the
            // frame to become a canvas point.
            centre = state.frame.LocalToCanvas(state.frame.rect.center());
            return false;
        }
        return !centre.has_value();
    });
    return centre;
}

// The checks run from cheap to costly, and the first that fails decides the result. Nothing is
// sent, so it can be called just to ask.
ControlPress::Result ControlPress::Probe(const std::string& text, glm::vec2* centreOut) {
    const GameObject* object = Resolve(text);
    if (object == nullptr) {
        return Result::Missing;
    }
    if (!object->activeInHierarchy()) {
        return Result::Inactive;
    }
    const std::optional<glm::vec2> centre = CanvasCentre(object);
    if (!centre || !TakesPresses(object)) {
        return Result::Inactive;
    }
    // Written before the cover checks, because Press needs the point for Covered too. Missing and
    // Inactive leave it untouched.
    if (centreOut != nullptr) {
        *centreOut = *centre;
    }
    if (Input::isCaptured()) {
        return Result::Covered;  // a full-screen overlay outside the scene holds the pointer
    }
    const Graphic* hit = EventSystem::RaycastTopmost(*centre);
    // The topmost graphic may be a child, such as a label on a button, so a hit anywhere in the
    // object's branch counts.
    return hit != nullptr && IsSelfOrAncestor(object, hit->gameObject()) ? Result::Pressed
                                                                         : Result::Covered;
}

ControlPress::Result ControlPress::Press(const std::string& target) {
    glm::vec2 centre{0.0f};
    const Result result = Probe(target, &centre);
    // A covered control is still pressed at its centre, so whatever lies over it receives the
    // events.
    if (result == Result::Pressed || result == Result::Covered) {
        const glm::vec2 pixels = Screen::CanvasToScreen(centre);
        Input::InjectPointer(PointerAction::Down, pixels);
        Input::InjectPointer(PointerAction::Up, pixels);
    }
    Trace::Emit("press", {{"target", target}, {"result", ResultName(result)}});
    return result;
}

}  // namespace engine
