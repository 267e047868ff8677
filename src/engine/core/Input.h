#pragma once
// Pointer (mouse and touch: one finger), keys, for this frame. Positions are
// screen pixels with the origin bottom-left; canvas units via Screen.
// Window backends and the headless script feed it through the Inject calls.

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

enum class KeyCode {
    None,
    Escape,  // the back key
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    B,  // the rider's debug boost
    L,  // the app root's debug key
    Space,
    Return,
    Tab,
    Shift,  // either shift key
    Pause,  // a gamepad's Start (and P): pause a ride
    F11,
    F12,
    Count
};

/// Where a key press came from: a key held by two sources is up only when both let go.
enum class InputSource : std::uint8_t { Keyboard = 1, Gamepad = 2 };

enum class PointerAction { Down, Move, Up };

class Input {
public:
    /// Pointer held this frame.
    static bool GetMouseButton(int button = 0);
    /// Pressed this frame.
    static bool GetMouseButtonDown(int button = 0);
    /// Released this frame.
    static bool GetMouseButtonUp(int button = 0);
    static glm::vec2 mousePosition();
    static glm::vec2 mouseCanvasPosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Pressed this frame, even while an overlay holds the keys (the window's own F11).
    static bool KeyWentDownUncaptured(KeyCode key);

    /// A full-screen overlay outside the scene (the advert stand-in) holds the pointer and
    /// the keys: while captured every button and key query above answers "not pressed".
    /// The overlay itself reads them with the capture lifted in the input phase.
    static void SetCaptured(bool captured);
    static bool isCaptured();

    // --- backends ---
    static void InjectPointer(PointerAction action, const glm::vec2& pixels);
    static void InjectKey(KeyCode key, bool down, InputSource source = InputSource::Keyboard);
    /// Main loop: the start of a frame (edges are stamped with their frame).
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
