/*
 * Runs a frame's drawing the same way for either backend. Render copies and sorts the enabled
 * cameras, then for each one builds the queue, counts its batches and passes it to DrawCamera,
 * between BeginFrame and FinishFrame. The finished counts go to a slot in the runtime, which
 * lastFrameStats and EndFrame read, so they describe the last frame that completed Render. A
 * static initialiser registers the factory that picks the backend.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderSystem.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct LastFrame {
    static constexpr int kRuntimeRank = 30;
    static constexpr const char* kRuntimeName = "render stats";
    RenderStats stats;
};

RenderStats& LastStats() {
    return Runtime::Part<LastFrame>().stats;
}

// the window (order 0) has made its context by now, or there is none
const bool registered = [] {
    Application::RegisterSubsystem(RenderSystem::kOrder, [](const LaunchOptions& options) {
        // The live context decides, not the options: a screenshot request without one only logs a
        // warning, and the run goes on with the null backend.
        if (GlContext::isAlive()) {
            return std::unique_ptr<Subsystem>(new GlRenderSystem());
        }
        if (!options.screenshot.empty()) {
            Debug::LogWarning(
                "--screenshot needs a window: run without --headless "
                "(under xvfb-run where there is no display)");
        }
        return std::unique_ptr<Subsystem>(new NullRenderSystem());
    });
    return true;
}();

}  // namespace

const RenderStats& RenderSystem::lastFrameStats() {
    return LastStats();
}

void RenderSystem::Render() {
    RenderStats stats;
    RenderQueue::ResetVisibility();
    std::vector<Camera*>& cameras = cameras_;
    // Sorting works on this copy, so the registry's own list keeps its order; assign reuses the
    // memory of earlier frames.
    cameras.assign(RenderRegistry::cameras().items().begin(),
                   RenderRegistry::cameras().items().end());
    // The registry fills gaps with its last item, so its order means nothing. Equal depths go by
    // object id: ids 7 and 3 at depth 0 draw as 3, then 7.
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth
                                    : a->gameObject()->id() < b->gameObject()->id();
    });
    BeginFrame(static_cast<int>(cameras.size()));
    for (Camera* camera : cameras) {
        const CameraView view = CameraView::From(*camera);
        queue_.Build(view);
        ++stats.cameras;
        if (camera->clearFlags == Camera::ClearFlags::Sky) {
            // The sky counts as one call and one triangle: with batches of 12 and 200 triangles,
            // the camera adds 3 calls and 213 triangles.
            stats.drawCalls += 1;
            stats.triangles += 1;
        }
        for (const RenderQueue::Batch& b : queue_.batches()) {
            stats.drawCalls += 1;
            stats.triangles += b.triangles;
            if (b.kind == RenderQueue::Batch::Kind::Particles) {
                stats.particles += b.particles->particleCount();
            }
        }
        DrawCamera(*camera, view, queue_, PostProcessLayer::ActiveGrading(*camera));
    }
    // culled = every enabled renderer no camera drew, most of them never visited
    stats.visibleRenderers = RenderRegistry::renderers().visibleCount();
    stats.culledRenderers =
        static_cast<int>(RenderRegistry::renderers().items().size()) - stats.visibleRenderers;
    FinishFrame();
    // Stored last, so code that asks while the cameras draw still gets the previous frame's
    // counts.
    LastStats() = stats;
}

void RenderSystem::EndFrame() {
    const std::int64_t every = Application::options().statsEvery;
    // The test for zero comes first, as the modulo would otherwise divide by it.
    if (every <= 0 || Time::frameCount() % every != 0 || !Trace::IsOpen()) {
        return;
    }
    // after every subsystem has drawn and presented: the whole frame's CPU time
    const RenderStats& stats = LastStats();
    // Seconds times 1e5, rounded, over 100 gives milliseconds with two decimals: 0.0123456 s
    // becomes 1235, then 12.35.
    Trace::Emit("stats", {{"draw_calls", stats.drawCalls},
                          {"triangles", stats.triangles},
                          {"visible", stats.visibleRenderers},
                          {"culled", stats.culledRenderers},
                          {"particles", stats.particles},
                          {"cpu_ms", std::round(Application::frameCpuSeconds() * 1e5) / 100.0}});
}

}  // namespace engine
