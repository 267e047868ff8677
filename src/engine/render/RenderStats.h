#pragma once
// What the renderer drew (or, headless, would have drawn) in one frame.

#include <cstdint>

namespace engine {

struct RenderStats {
    int cameras = 0;
    /// Sky passes, mesh batches and particle systems: one GL draw call each.
    int drawCalls = 0;
    std::uint64_t triangles = 0;
    /// Renderers drawn by some camera, and those every camera culled.
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int particles = 0;
};

}  // namespace engine
