#pragma once
// The renderer subsystem: in the render phase it draws every enabled camera,
// lowest depth first, with the queue of what that camera sees. The GL backend
// draws; the null backend (headless runs) only counts. Both count the same
// way, so the draw calls a headless run reports are the ones a window makes.
//
// Order 100 among subsystems: after the window (0), before the UI, which
// draws over the finished 3D frame from its own subsystem.

#include <vector>

#include "engine/core/Application.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
struct ColorGrading;

class RenderSystem : public Subsystem {
public:
    static constexpr int kOrder = 100;

    void Render() override;
    /// With --stats N, every N-th frame: the "stats" trace line.
    void EndFrame() override;
    /// The counts of the last frame rendered (by whichever backend runs).
    static const RenderStats& lastFrameStats();

protected:
    /// Before the first camera; camerasToDraw is 0 when there is none.
    virtual void BeginFrame(int camerasToDraw) = 0;
    virtual void DrawCamera(const Camera& camera, const CameraView& view, const RenderQueue& queue,
                            const ColorGrading* grading) = 0;
    virtual void FinishFrame() = 0;

private:
    RenderQueue queue_;
    std::vector<Camera*> cameras_;  // kept between frames: a frame allocates nothing
};

}  // namespace engine
