#pragma once
// Presses a control by the component field that holds it, as a player's finger
// would: a pointer down and up at the control's centre, through the normal
// pointer routing, so whatever lies on top takes it. Journeys name controls the
// way the code does ("MainTopUIController.shopButton", list entries as
// "StageSelectUIController.stages[3]") rather than by screen position.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

class ControlPress {
public:
    enum class Result {
        Pressed,   // the control is the topmost target at its centre
        Missing,   // no component of the class, no such reference field, or the field is empty
        Inactive,  // hidden, disabled, or not interactable: nothing is sent
        Covered,   // something else is on top at its centre (an overlay, a dialog): it gets the
                   // press
    };

    /// Resolves the target, sends the press unless it is missing or inactive, and traces
    /// {"type": "press", "target": target, "result": ...}.
    static Result Press(const std::string& target);
    /// Resolution alone: what a press would do now, and where.
    static Result Probe(const std::string& target, glm::vec2* centre = nullptr);
    /// The object a "Class.field[i]" names, or nullptr.
    static GameObject* Resolve(const std::string& target);
    /// The canvas centre of a UI element that is on screen (active, under a canvas).
    static std::optional<glm::vec2> CanvasCentre(const GameObject* object);

    static const char* ResultName(Result result);
};

}  // namespace engine
