#pragma once
// The one listener: a global volume (0–1) and a global pause that every source
// obeys unless it ignores them (music does), and where it stands for 3D sounds.

#include <glm/vec3.hpp>

namespace engine {

class AudioListener {
public:
    static float volume() { return state().volume; }
    static void SetVolume(float v) { state().volume = v < 0 ? 0 : (v > 1 ? 1 : v); }
    static bool pause() { return state().pause; }
    static void SetPause(bool pause) { state().pause = pause; }
    static glm::vec3 position() { return state().position; }
    static void SetPosition(const glm::vec3& p) { state().position = p; }
    static void Reset() { state() = State{}; }

    /// The current runtime's listener (kept with its AudioSystem).
    struct State {
        float volume = 1.0f;
        bool pause = false;
        glm::vec3 position{0.0f};
    };

private:
    static State& state();
};

}  // namespace engine
