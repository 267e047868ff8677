#pragma once
// The one listener: a global volume (0–1) and a global pause that every source
// obeys unless it ignores them (music does), and where it stands for 3D sounds.

#include <glm/vec3.hpp>

namespace engine {

class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float volume) { volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }
    static bool pause() { return pause_; }
    static void SetPause(bool pause) { pause_ = pause; }
    static glm::vec3 position() { return position_; }
    static void SetPosition(const glm::vec3& p) { position_ = p; }
    static void Reset() {
        position_ = glm::vec3(0.0f);
        volume_ = 1.0f;
        pause_ = false;
    }

private:
    static inline float volume_ = 1.0f;
    static inline bool pause_ = false;
    static inline glm::vec3 position_{0.0f};
};

}  // namespace engine
