#pragma once
// Timed inputs for headless runs, from a JSON array (see UsageText):
// pointer down/move/up in canvas units, keys, application pause/resume, and a
// press of the control a component's field holds ("MainTopUIController.shopButton",
// "StageSelectUIController.stages[3]"), which the UI turns into a pointer down
// and up at that control's centre. A recording (InputRecorder) adds each
// frame's time step, the seed, the screen size, exact pointer pixels, a key's
// source and the window being closed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace engine {

class HeadlessScript {
public:
    struct Event {
        enum class Kind { Pointer, Key, App, Press, Screen, Quit };
        std::int64_t frame = 0;
        Kind kind = Kind::Pointer;
        PointerAction pointer = PointerAction::Down;
        glm::vec2 canvas{0.0f};
        bool exactPixels = false;  // a recording's pointer: pixels as the window gave them
        glm::vec2 pixels{0.0f};    // those pixels; a screen size
        InputSource source = InputSource::Keyboard;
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
    /// Reads and parses a file; one over maxFileBytes is refused without being read whole.
    bool Load(const std::string& file, std::string& error);
    static constexpr size_t maxFileBytes = 16u << 20;
    /// Feeds the events of this frame into Input / the application.
    void Apply(std::int64_t frame);
    const std::vector<Event>& events() const { return events_; }

    /// A frame's time step from a recording ({"frame": n, "dt": s}), if it has one.
    std::optional<float> FrameTime(std::int64_t frame) const;
    /// The last frame with a time step; −1 without any.
    std::int64_t lastTimedFrame() const {
        return static_cast<std::int64_t>(frameTimes_.size()) - 1;
    }
    /// The recorded session's seed ({"frame": 0, "seed": k}).
    std::optional<std::uint64_t> seed() const { return seed_; }
    /// The recorded session had a window.
    bool recordedWindowed() const { return windowed_; }

    static KeyCode KeyFromName(const std::string& name);
    /// The name a recording writes; nullptr for a key scripts do not name.
    static const char* KeyName(KeyCode key);

private:
    std::vector<Event> events_;
    std::vector<float> frameTimes_;  // by frame; 0: none
    std::optional<std::uint64_t> seed_;
    bool windowed_ = false;
    size_t next_ = 0;
};

}  // namespace engine
