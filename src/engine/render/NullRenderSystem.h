#pragma once
// The renderer of headless runs: the same cameras, culling and batching as
// the GL one, no GL at all; RenderSystem::lastFrameStats() tells what a window
// would have drawn.

#include "engine/render/RenderSystem.h"

namespace engine {

class NullRenderSystem : public RenderSystem {
public:
    const char* name() const override { return "null renderer"; }

protected:
    void BeginFrame(int) override {}
    void DrawCamera(const Camera&, const CameraView&, const RenderQueue&,
                    const ColorGrading*) override {}
    void FinishFrame() override {}
};

}  // namespace engine
