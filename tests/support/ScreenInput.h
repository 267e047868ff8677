#pragma once
// Presses as the player makes them: a click through the real pointer path (the
// topmost target under the button's centre gets it, as on screen) and the back
// key, each over the frames it takes.

#include <glm/vec2.hpp>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace screens_test {

inline constexpr float kDt = 1.0f / 64.0f;

inline void Frame(float dt = kDt) {
    engine::EventSystem::Process();
    engine::Application::Frame(dt);
}

inline void RunSeconds(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        Frame();
    }
}

/// Where the button's centre is on the canvas.
inline glm::vec2 CentreOf(const engine::Button* button) {
    return button->GetComponent<engine::RectTransform>()->canvasRect().center();
}

/// A press and release on the canvas point, a frame each.
inline void ClickAt(glm::vec2 canvas) {
    const glm::vec2 at = engine::Screen::CanvasToScreen(canvas);
    engine::Input::InjectPointer(engine::PointerAction::Down, at);
    Frame();
    engine::Input::InjectPointer(engine::PointerAction::Up, at);
    Frame();
}

inline void Click(const engine::Button* button) {
    ClickAt(CentreOf(button));
}

/// The back key: down for a frame, then up.
inline void PressBack() {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    Frame();
}

}  // namespace screens_test
