#pragma once
// Whether an OpenGL context is current on the main thread, and which one.
// GL objects made under one context are dead once it is destroyed; objects
// that outlive the window (cached textures, meshes) compare generations so
// they never call GL without a context and rebuild under a new one.

#include <cstdint>

namespace engine {

class GlContext {
public:
    /// True between the window's MarkCreated and MarkDestroyed.
    static bool isAlive() { return alive_; }
    /// Changes every time a context is created; 0 means none ever was.
    static std::uint64_t generation() { return generation_; }

    // the window backend only
    static void MarkCreated() {
        alive_ = true;
        ++generation_;
    }
    static void MarkDestroyed() { alive_ = false; }

private:
    static inline bool alive_ = false;
    static inline std::uint64_t generation_ = 0;
};

}  // namespace engine
