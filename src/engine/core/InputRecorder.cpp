/*
 * Writes a session's inputs to a file as one JSON array, an object per entry. Start opens the file
 * and writes the first entry with the seed; after that the On calls append entries while the file
 * is open and do nothing otherwise. EndFrame closes the array and steps back, so that the next
 * entry overwrites the closing bracket. Stop ends the array a last time before it closes the file.
 */
#include "engine/core/InputRecorder.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/HeadlessScript.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr const char kClose[] = "\n]\n";

// width and height are the size last written, so that OnScreenSize records only changes.
struct State {
    std::ofstream out;
    bool first = true;
    int width = 0;
    int height = 0;
};

State& Get() {
    static State state;
    return state;
}

void Write(nlohmann::ordered_json entry) {
    State& s = Get();
    if (!s.out.is_open()) {
        return;
    }
    s.out << (s.first ? "\n" : ",\n") << entry.dump();
    s.first = false;
}

nlohmann::ordered_json At() {
    return nlohmann::ordered_json{{"frame", Time::frameCount()}};
}

}  // namespace

bool InputRecorder::Start(const std::filesystem::path& file, std::uint64_t seed, bool windowed) {
    State& s = Get();
    // The fresh state closes a recording still open and forgets its screen size, so the new file
    // gets its own size entry.
    s = State{};
    s.out.open(file, std::ios::out | std::ios::trunc);
    if (!s.out) {
        return false;
    }
    s.out << "[";
    auto entry = At();
    entry["seed"] = seed;
    if (windowed) {
        entry["windowed"] =
            true;  // the replay keeps the window's defaults (adverts wait for close)
    }
    Write(entry);
    // Makes the file a whole array already, before the first frame has ended.
    EndFrame();
    return true;
}

void InputRecorder::Stop() {
    EndFrame();
    Get().out.close();
}

bool InputRecorder::isRecording() {
    return Get().out.is_open();
}

void InputRecorder::OnFrame(std::int64_t frame, float dt) {
    if (!isRecording()) {
        return;
    }
    Write({{"frame", frame}, {"dt", dt}});
    OnScreenSize(Screen::width(), Screen::height());
}

void InputRecorder::OnScreenSize(int width, int height) {
    State& s = Get();
    if (!isRecording() || (width == s.width && height == s.height)) {
        return;
    }
    s.width = width;
    s.height = height;
    auto entry = At();
    entry["screen"] = {width, height};
    Write(entry);
}

void InputRecorder::OnPointer(PointerAction action, const glm::vec2& pixels) {
    if (!isRecording()) {
        return;
    }
    const glm::vec2 canvas = Screen::ScreenToCanvas(pixels);
    auto entry = At();
    entry["pointer"] = action == PointerAction::Down ? "down"
                       : action == PointerAction::Up ? "up"
                                                     : "move";
    entry["x"] = canvas.x;
    entry["y"] = canvas.y;
    entry["px"] = pixels.x;
    entry["py"] = pixels.y;
    Write(entry);
}

void InputRecorder::OnKey(KeyCode key, bool down, InputSource source) {
    // A key without a script name is left out, since a replay could not name it either.
    const char* name = HeadlessScript::KeyName(key);
    if (!isRecording() || name == nullptr) {
        return;
    }
    auto entry = At();
    entry["key"] = name;
    entry["action"] = down ? "down" : "up";
    if (source == InputSource::Gamepad) {
        entry["source"] = "gamepad";
    }
    Write(entry);
}

void InputRecorder::OnApp(const char* action) {
    if (!isRecording()) {
        return;
    }
    auto entry = At();
    entry["app"] = action;
    Write(entry);
}

void InputRecorder::EndFrame() {
    State& s = Get();
    if (!s.out.is_open()) {
        return;
    }
    // the closing bracket is written and then written over by the next entry
    s.out << kClose;
    s.out.flush();
    // sizeof counts the terminating null, so this goes back 4 - 1 = 3 bytes, to just after the
    // last entry. The next entry starts there with its comma and is longer than those three bytes,
    // so nothing of the old ending remains.
    s.out.seekp(-static_cast<std::streamoff>(sizeof kClose - 1), std::ios::cur);
}

}  // namespace engine
