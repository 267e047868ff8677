// libFuzzer target for the timed inputs of a headless run (--script). A script
// either parses or is refused with a message; it never throws. Parsed events
// are in frame order, at frame 0 or later, name a known key, and put the
// pointer at a finite place on the canvas.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/HeadlessScript.h"

using engine::HeadlessScript;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    HeadlessScript script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    std::int64_t previous = 0;
    for (const HeadlessScript::Event& e : script.events()) {
        if (e.frame < previous) {
            __builtin_trap();
        }
        previous = e.frame;
        if (e.kind == HeadlessScript::Event::Kind::Key && e.key == engine::KeyCode::None) {
            __builtin_trap();
        }
        if (e.kind == HeadlessScript::Event::Kind::Pointer &&
            (!std::isfinite(e.canvas.x) || !std::isfinite(e.canvas.y))) {
            __builtin_trap();
        }
    }
    return 0;
}
