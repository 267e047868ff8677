#pragma once
// `--record FILE`: every input of a session (window, gamepad, script), each
// frame's time step, the window's size and the seed, written as a script that
// `--headless --script FILE` replays to the same trace. Pointer entries carry
// the exact pixels beside the canvas units, key entries their source, so the
// replay feeds Input exactly what the session fed it. The file is a valid JSON
// array at the end of every frame: the game may end the process at any time.

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace engine {

class InputRecorder {
public:
    /// Starts writing; false (nothing recorded) when the file cannot be written.
    static bool Start(const std::filesystem::path& file, std::uint64_t seed, bool windowed);
    static void Stop();
    static bool isRecording();

    /// Called by Input and the application as things happen.
    static void OnFrame(std::int64_t frame, float dt);
    static void OnScreenSize(int width, int height);
    static void OnPointer(PointerAction action, const glm::vec2& pixels);
    static void OnKey(KeyCode key, bool down, InputSource source);
    static void OnApp(const char* action);
    /// The end of a frame: the file is closed off as a whole array.
    static void EndFrame();
};

}  // namespace engine
