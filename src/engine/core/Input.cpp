/*
 * Holds the pointer and key state and answers the queries about it. Backends push changes in
 * through the Inject calls, which first hand the raw event to the recorder and then update one
 * shared state, stamping each change between held and released with the current frame count. The
 * Down and Up queries compare that stamp with the current frame, so nothing has to be cleared
 * between frames. While captured, the ordinary button and key queries answer false, yet injected
 * events still update the state.
 */
#include "engine/core/Input.h"

#include <array>

#include "engine/core/Runtime.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr std::int64_t kNever = -1;

// edges carry the frame they happened in: an event fed between two frames
// (a test, a backend) belongs to the frame that comes next
struct State {
    static constexpr int kRuntimeRank = 20;
    static constexpr const char* kRuntimeName = "input";
    bool captured = false;
    bool held = false;
    std::int64_t downFrame = kNever;
    std::int64_t upFrame = kNever;
    glm::vec2 position{0.0f};
    std::array<std::uint8_t, static_cast<size_t>(KeyCode::Count)> keys{};  // InputSource bits
    std::array<std::int64_t, static_cast<size_t>(KeyCode::Count)> keyDownFrame{};
    std::array<std::int64_t, static_cast<size_t>(KeyCode::Count)> keyUpFrame{};
    State() {
        keyDownFrame.fill(kNever);
        keyUpFrame.fill(kNever);
    }
};

State& Get() {
    return Runtime::Part<State>();
}

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}
bool ThisFrame(std::int64_t frame) {
    return frame == Time::frameCount();
}

}  // namespace

bool Input::GetMouseButton(int button) {
    return button == 0 && !Get().captured && Get().held;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && !Get().captured && ThisFrame(Get().downFrame);
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && !Get().captured && ThisFrame(Get().upFrame);
}
glm::vec2 Input::mousePosition() {
    return Get().position;
}
glm::vec2 Input::mouseCanvasPosition() {
    return Screen::ScreenToCanvas(Get().position);
}

bool Input::GetKey(KeyCode key) {
    return !Get().captured && Get().keys[Index(key)] != 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return !Get().captured && ThisFrame(Get().keyDownFrame[Index(key)]);
}
bool Input::GetKeyUp(KeyCode key) {
    return !Get().captured && ThisFrame(Get().keyUpFrame[Index(key)]);
}

bool Input::KeyWentDownUncaptured(KeyCode key) {
    return ThisFrame(Get().keyDownFrame[Index(key)]);
}

void Input::SetCaptured(bool captured) {
    Get().captured = captured;
}
bool Input::isCaptured() {
    return Get().captured;
}

void Input::InjectPointer(PointerAction action, const glm::vec2& pixels) {
    InputRecorder::OnPointer(action, pixels);
    State& s = Get();
    s.position = pixels;
    // A second Down while held moves only the position and makes no new edge; the same goes for an
    // Up with nothing held.
    if (action == PointerAction::Down && !s.held) {
        s.held = true;
        s.downFrame = Time::frameCount();
    } else if (action == PointerAction::Up && s.held) {
        s.held = false;
        s.upFrame = Time::frameCount();
    }
}

void Input::InjectKey(KeyCode key, bool down, InputSource source) {
    InputRecorder::OnKey(key, down, source);
    State& s = Get();
    const size_t i = Index(key);
    const auto bit = static_cast<std::uint8_t>(source);
    const std::uint8_t before = s.keys[i];
    s.keys[i] =
        down ? static_cast<std::uint8_t>(before | bit) : static_cast<std::uint8_t>(before & ~bit);
    // An edge is stamped only when the whole byte goes between zero and non-zero. Keyboard down
    // gives 1, gamepad down then gives 3, keyboard up leaves 2 without an edge; the gamepad's
    // release reaches 0 and stamps keyUpFrame.
    if (before == 0 && s.keys[i] != 0) {
        s.keyDownFrame[i] = Time::frameCount();
    } else if (before != 0 && s.keys[i] == 0) {
        s.keyUpFrame[i] = Time::frameCount();
    }
}

// Nothing to do: an edge stops matching by itself once the frame count moves on.
void Input::BeginFrame() {}

void Input::Reset() {
    // This lifts the capture too, and puts every stamp back to kNever.
    Get() = State{};
}

}  // namespace engine
