#pragma once
// Game controllers through SDL's game controller support, as keys: the d-pad
// and the left stick are the arrow keys (steering in a ride, the focus on
// screens), the south face button (A / cross) is Return, the east one (B /
// circle) is the back key, Start is Pause. Controllers plugged in or out while
// playing are picked up or let go in the next frame; a pad's held keys are
// released when it goes. Several pads count together.
//
// Windowed runs only (order 1, after the window): a replayed headless run must
// not hear whatever pad sits on the machine.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Input.h"

struct _SDL_GameController;

namespace engine {

class Gamepads : public Subsystem {
public:
    static constexpr int kOrder = 1;
    /// The stick counts as a direction past this share of its travel, and lets
    /// go below the lower one (no flicker on the edge).
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.3f;

    /// The keys a pad stands for, in the order HeldKeys answers them.
    static constexpr std::array<KeyCode, 7> kKeys = {
        KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow,
        KeyCode::Return,    KeyCode::Escape,     KeyCode::Pause};
    using Held = std::array<bool, kKeys.size()>;

    /// One pad's buttons and stick (-1..1, y down) this frame.
    struct PadState {
        bool left = false, right = false, up = false, down = false;
        bool south = false, east = false, start = false;
        float stickX = 0.0f, stickY = 0.0f;
    };
    /// The keys a pad holds now, given what it held last frame (for the stick's hysteresis).
    static Held HeldKeys(const PadState& pad, const Held& before);

    /// nullptr when SDL's controller support does not start (logged).
    static std::unique_ptr<Gamepads> Create();
    ~Gamepads() override;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    const char* name() const override { return "gamepads"; }
    void PollEvents() override;

    size_t connectedCount() const { return pads_.size(); }

private:
    Gamepads() = default;
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::int32_t instance = -1;
        Held held{};
    };
    void Attach();
    void Detach();

    std::vector<Pad> pads_;
    Held injected_{};
};

}  // namespace engine
