/*
 * Turns controllers into key presses once a frame. PollEvents refreshes SDL, drops departed pads,
 * opens new ones, reduces each pad to a set of held keys and merges the sets. Only differences
 * from injected_, the record of what Input was last told, are passed on, and the destructor uses
 * the same record to release what is still down.
 */
#include "engine/device/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace engine {
namespace {

const bool registered = [] {
    Application::RegisterSubsystem(Gamepads::kOrder, [](const LaunchOptions& options) {
        return options.headless ? nullptr : std::unique_ptr<Subsystem>(Gamepads::Create());
    });
    return true;
}();

float Axis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // SDL axes run from -32768 to 32767, so full left or up comes out slightly past -1.
    return static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
}

bool Button(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

// past kStickPress it holds, below kStickRelease it lets go, between it stays
bool StickHolds(float travel, bool before) {
    // A stick moving 0.6, 0.4, 0.2 answers true, true, false, while one rising from rest to 0.4
    // answers false.
    return travel >= (before ? Gamepads::kStickRelease : Gamepads::kStickPress);
}

}  // namespace

// The indices must follow kKeys, and before must be the same pad's last answer. Left and up negate
// the axis so that travel is positive; the axes are judged apart, so a diagonal can hold two keys.
Gamepads::Held Gamepads::HeldKeys(const PadState& pad, const Held& before) {
    Held held{};
    held[0] = pad.left || StickHolds(-pad.stickX, before[0]);
    held[1] = pad.right || StickHolds(pad.stickX, before[1]);
    held[2] = pad.up || StickHolds(-pad.stickY, before[2]);
    held[3] = pad.down || StickHolds(pad.stickY, before[3]);
    held[4] = pad.south;
    held[5] = pad.east;
    held[6] = pad.start;
    return held;
}

std::unique_ptr<Gamepads> Gamepads::Create() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("gamepads: no controller support: ") + SDL_GetError());
        // No object exists in this case, so the destructor's SDL_QuitSubSystem stays paired with a
        // successful init.
        return nullptr;
    }
    // state is read once a frame; nobody reads the controller events
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    return std::unique_ptr<Gamepads>(new Gamepads());
}

Gamepads::~Gamepads() {
    for (const Pad& pad : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    for (size_t k = 0; k < kKeys.size(); ++k) {
        // Without this, a key held at shutdown would stay down in Input.
        if (injected_[k]) {
            Input::InjectKey(kKeys[k], false, InputSource::Gamepad);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Detach() {
    // Pad holds a plain pointer, so the controller is closed by hand before its entry is erased.
    // An erased pad adds nothing to this frame's merge, which releases its keys unless another pad
    // holds them.
    std::erase_if(pads_, [](const Pad& pad) {
        if (SDL_GameControllerGetAttached(pad.controller)) {
            return false;
        }
        Debug::LogRunInfo("gamepad disconnected");
        SDL_GameControllerClose(pad.controller);
        return true;
    });
}

void Gamepads::Attach() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        // The index i can shift as devices come and go, while the instance id stays the same as
        // long as a pad is plugged in, so known pads are matched by id.
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(i);
        if (std::any_of(pads_.begin(), pads_.end(),
                        [&](const Pad& pad) { return pad.instance == instance; })) {
            continue;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr) {
            Debug::LogWarning(std::string("gamepad: cannot open: ") + SDL_GetError());
            continue;
        }
        const char* name = SDL_GameControllerName(controller);
        Debug::LogRunInfo(std::string("gamepad connected: ") +
                          (name != nullptr ? name : "unnamed"));
        // Starts with nothing held, so a stick must first reach kStickPress to count.
        pads_.push_back({controller, instance, {}});
    }
}

void Gamepads::PollEvents() {
    // With controller events ignored, SDL needs this call to refresh the state read below.
    SDL_GameControllerUpdate();  // also finds pads plugged in since the last frame
    Detach();
    Attach();
    Held wanted{};
    for (Pad& pad : pads_) {
        SDL_GameController* c = pad.controller;
        PadState state;
        state.left = Button(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        state.right = Button(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        state.up = Button(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
        state.down = Button(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        state.south = Button(c, SDL_CONTROLLER_BUTTON_A);
        state.east = Button(c, SDL_CONTROLLER_BUTTON_B);
        state.start = Button(c, SDL_CONTROLLER_BUTTON_START);
        state.stickX = Axis(c, SDL_CONTROLLER_AXIS_LEFTX);
        state.stickY = Axis(c, SDL_CONTROLLER_AXIS_LEFTY);
        pad.held = HeldKeys(state, pad.held);
        for (size_t k = 0; k < kKeys.size(); ++k) {
            // If two pads hold Return and one lets go, the key stays down.
            wanted[k] = wanted[k] || pad.held[k];
        }
    }
    for (size_t k = 0; k < kKeys.size(); ++k) {
        // Input hears changes only: one press and one release however many frames a key is held.
        if (wanted[k] != injected_[k]) {
            Input::InjectKey(kKeys[k], wanted[k], InputSource::Gamepad);
            injected_[k] = wanted[k];
        }
    }
}

}  // namespace engine
