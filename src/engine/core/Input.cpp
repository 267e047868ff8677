#include "engine/core/Input.h"

#include <array>

#include "engine/core/Screen.h"

namespace engine {
namespace {

struct State {
    bool held = false;
    bool down = false;
    bool up = false;
    glm::vec2 position{0.0f};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keysDown{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keysUp{};
};

State& Get() {
    static State state;
    return state;
}

size_t Index(KeyCode key) {
    return static_cast<size_t>(key);
}

}  // namespace

bool Input::GetMouseButton(int button) {
    return button == 0 && Get().held;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Get().down;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Get().up;
}
glm::vec2 Input::mousePosition() {
    return Get().position;
}
glm::vec2 Input::mouseCanvasPosition() {
    return Screen::ScreenToCanvas(Get().position);
}

bool Input::GetKey(KeyCode key) {
    return Get().keys[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return Get().keysDown[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Get().keysUp[Index(key)];
}

void Input::InjectPointer(PointerAction action, const glm::vec2& pixels) {
    State& s = Get();
    s.position = pixels;
    if (action == PointerAction::Down && !s.held) {
        s.held = true;
        s.down = true;
    } else if (action == PointerAction::Up && s.held) {
        s.held = false;
        s.up = true;
    }
}

void Input::InjectKey(KeyCode key, bool down) {
    State& s = Get();
    const size_t i = Index(key);
    if (down && !s.keys[i]) {
        s.keysDown[i] = true;
    } else if (!down && s.keys[i]) {
        s.keysUp[i] = true;
    }
    s.keys[i] = down;
}

void Input::BeginFrame() {
    State& s = Get();
    s.down = s.up = false;
    s.keysDown.fill(false);
    s.keysUp.fill(false);
}

void Input::Reset() {
    Get() = State{};
}

}  // namespace engine
