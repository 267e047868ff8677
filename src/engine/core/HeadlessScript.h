#pragma once
// Timed inputs for headless runs, from a JSON array (see UsageText):
// pointer down/move/up in canvas units, keys, application pause/resume.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace engine {

class HeadlessScript {
public:
    struct Event {
        enum class Kind { Pointer, Key, App };
        std::int64_t frame = 0;
        Kind kind = Kind::Pointer;
        PointerAction pointer = PointerAction::Down;
        glm::vec2 canvas{0.0f};
        KeyCode key = KeyCode::None;
        bool down = false;  // key down / app pause
    };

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
