#pragma once
// The OpenGL 3.3 renderer. Per camera: clear, opaque batches (instanced, one
// draw call each), the sky on the far plane where nothing was drawn, then
// transparent batches and particle systems back to front.
//
// It leaves GL as the UI expects to find it: framebuffer 0 bound, the viewport
// over the whole drawable, depth test, face culling and blending off, depth
// writes on, no program and no vertex array bound, front faces counter-clockwise.

#include <memory>
#include <vector>

#include "engine/render/GlShaderLibrary.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Material;

class GlRenderSystem : public RenderSystem {
public:
    GlRenderSystem();
    ~GlRenderSystem() override;
    const char* name() const override { return "GL renderer"; }

protected:
    void BeginFrame(int camerasToDraw) override;
    void DrawCamera(const Camera& camera, const CameraView& view, const RenderQueue& queue,
                    const ColorGrading* grading) override;
    void FinishFrame() override;

private:
    void SetFrameUniforms(GlShaderLibrary::Program program, const CameraView& view,
                          const ColorGrading* grading);
    void SetMaterialUniforms(GlShaderLibrary::Program program, Material& material, bool particles);
    void DrawMeshBatch(const RenderQueue::Batch& batch);
    void DrawParticleBatch(const RenderQueue::Batch& batch, std::size_t firstParticle,
                           std::size_t count);
    void DrawSky(const CameraView& view, const ColorGrading* grading);

    GlShaderLibrary shaders_;
    unsigned instanceBuffer_ = 0;
    unsigned particleVao_ = 0;
    unsigned particleQuad_ = 0;
    unsigned particleBuffer_ = 0;
    unsigned skyVao_ = 0;
    std::vector<float> particleData_;
};

}  // namespace engine
