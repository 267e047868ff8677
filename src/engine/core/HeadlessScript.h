#pragma once
// Timed inputs for headless runs, from a JSON array (see UsageText):
// pointer down/move/up in canvas units, keys, application pause/resume, and a
// press of the control a component's field holds ("MainTopUIController.shopButton",
// "StageSelectUIController.stages[3]"), which the UI turns into a pointer down
// and up at that control's centre.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace engine {

class HeadlessScript {
public:
    struct Event {
        enum class Kind { Pointer, Key, App, Press };
        std::int64_t frame = 0;
        Kind kind = Kind::Pointer;
        PointerAction pointer = PointerAction::Down;
        glm::vec2 canvas{0.0f};
        KeyCode key = KeyCode::None;
        bool down = false;   // key down / app pause
        std::string target;  // a press: "Class.field" or "Class.field[i]"
    };
    /// Presses a control named "Class.field[i]" (the UI installs it).
    using PressHandler = std::function<void(const std::string& target)>;
    static void SetPressHandler(PressHandler handler);
    /// True when text has the form Class.field or Class.field[i].
    static bool IsPressTarget(const std::string& text);

    /// Parses a script; on error returns false with a message naming the entry.
    bool Parse(const std::string& json, std::string& error);
    bool Load(const std::string& file, std::string& error);
    /// Feeds the events of this frame into Input / the application.
    void Apply(std::int64_t frame);
    const std::vector<Event>& events() const { return events_; }

    static KeyCode KeyFromName(const std::string& name);

private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace engine
