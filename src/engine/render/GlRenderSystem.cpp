/*
 * Draws render queues with OpenGL: BeginFrame sets the target, DrawCamera runs for a camera and
 * its queue, and FinishFrame resets the state. DrawCamera first uploads all instances and
 * particles of the camera into two shared buffers, and the batch methods then only point
 * attributes at their own range. Batches are drawn in queue order, so the queue must put opaque
 * ones before transparent ones for the sky to land between them. Shaders come from the library,
 * whose attribute locations must match the numbers used here.
 */
#include "engine/render/GlRenderSystem.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Must equal the sum of the attribute sizes in DrawParticleBatch (4 + 4 + 3) and the number of
// values DrawCamera writes per particle.
constexpr std::size_t kParticleFloats = 11;  // position, size, colour, velocity

using Program = GlShaderLibrary::Program;

void SetBlend(Shader::Blend blend) {
    if (blend == Shader::Blend::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (blend == Shader::Blend::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        // Alpha gets its own factors so that it builds up as coverage: 0.5 drawn over an opaque 1
        // stays 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// Needs a current GL context, as the objects are made right away. skyVao_ gets no attributes; it
// exists because a core profile draws nothing without a vertex array bound.
GlRenderSystem::GlRenderSystem() {
    GLuint buffers[3] = {0, 0, 0};
    glGenBuffers(3, buffers);
    instanceBuffer_ = buffers[0];
    particleQuad_ = buffers[1];
    particleBuffer_ = buffers[2];
    GLuint vaos[2] = {0, 0};
    glGenVertexArrays(2, vaos);
    particleVao_ = vaos[0];
    skyVao_ = vaos[1];

    // The corners are in triangle strip order: bottom left, bottom right, top left, top right.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array remembers this pointer together with particleQuad_, so DrawParticleBatch
    // sets only attributes 1 to 3. With the default divisor of 0 it advances per corner, not per
    // particle.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

GlRenderSystem::~GlRenderSystem() {
    if (!GlContext::isAlive()) {
        return;
    }
    const GLuint buffers[3] = {instanceBuffer_, particleQuad_, particleBuffer_};
    glDeleteBuffers(3, buffers);
    const GLuint vaos[2] = {particleVao_, skyVao_};
    glDeleteVertexArrays(2, vaos);
}

void GlRenderSystem::BeginFrame(int camerasToDraw) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::width(), Screen::height());
    // With no camera to draw, nothing else would clear the screen, so it is made black here.
    // Otherwise the clearing is left to the clear flags of the cameras.
    if (camerasToDraw == 0) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

// Sets what stays the same for one camera and program. The program must already be in use, because
// glUniform calls write to the current one.
void GlRenderSystem::SetFrameUniforms(Program program, const CameraView& view,
                                      const ColorGrading* grading) {
    const GlShaderLibrary::Uniforms& u = shaders_.uniforms(program);
    glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(Rgb(RenderSettings::fogColor)));
    // Density 0 turns fog off, since the shader's fog factor then becomes exp(0) = 1.
    glUniform1f(u.fogDensity, RenderSettings::fog ? RenderSettings::fogDensity : 0.0f);
    // Factors of 1 leave the colour as it is, so a null grading needs no shader variant.
    glUniform2f(u.grading, grading != nullptr ? grading->SaturationFactor() : 1.0f,
                grading != nullptr ? grading->BrightnessFactor() : 1.0f);
    if (program == Program::MeshLit) {
        const Light* sun = Light::sun();
        // Without a sun the light colour is zero, so the direction has no effect and only ambient
        // light remains.
        const glm::vec3 dir = sun != nullptr ? sun->direction() : glm::vec3(0, -1, 0);
        const glm::vec3 color = sun != nullptr ? Rgb(sun->color) * sun->intensity : glm::vec3(0);
        glUniform3fv(u.lightDir, 1, glm::value_ptr(dir));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(color));
        glUniform3fv(u.ambient, 1, glm::value_ptr(Rgb(RenderSettings::ambientLight)));
    }
}

void GlRenderSystem::SetMaterialUniforms(Program program, Material& material, bool particles) {
    const GlShaderLibrary::Uniforms& u = shaders_.uniforms(program);
    const Material::Params& p = material.params();
    glUniform2f(u.bend, p.qOffset, p.yOffset);
    glUniform4fv(u.baseColor, 1, glm::value_ptr(p.baseColor.vec4()));
    Texture* texture = p.mainTexture;
    // The two shader families take different uniforms: particles need to know whether there is a
    // texture, while meshes take emission and tronPower.
    if (particles) {
        glUniform1i(u.hasTexture, texture != nullptr ? 1 : 0);
    } else {
        glUniform3fv(u.emission, 1, glm::value_ptr(Rgb(p.emission)));
        glUniform1f(u.tronPower, p.tronPower);
    }
    glActiveTexture(GL_TEXTURE0);
    // A white texture leaves the product with the base colour unchanged, so the mesh shader needs
    // no branch for a missing texture. Unit 0 is the one Build assigns to the sampler.
    glBindTexture(GL_TEXTURE_2D, (texture != nullptr ? texture : Texture::White())->GlHandle());
}

void GlRenderSystem::DrawMeshBatch(const RenderQueue::Batch& batch) {
    const GLuint vao = batch.mesh->GlVertexArray();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(RenderQueue::Instance));
    // glDrawElementsInstanced starts at instance 0, so the batch's first instance is put into the
    // attribute offsets instead.
    const std::size_t base = batch.firstInstance * sizeof(RenderQueue::Instance);
    // A matrix attribute takes one location per column, here 4 to 7 as in kMeshVertex. Divisor 1
    // advances them once per instance rather than per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + i * sizeof(glm::vec4)));
        glVertexAttribDivisor(4 + i, 1);
    }
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(8 + i);
        // The normal matrix columns lie a vec4 apart although three floats of each are read, so
        // column 2 starts 32 bytes after the first.
        glVertexAttribPointer(
            8 + i, 3, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(RenderQueue::Instance, normal) +
                                          i * sizeof(glm::vec4)));
        glVertexAttribDivisor(8 + i, 1);
    }
    (void)vao;
    const Mesh::SubMesh& sub = batch.mesh->subMeshes()[static_cast<std::size_t>(batch.subMesh)];
    // The index pointer is a byte offset into the element buffer: a firstIndex of 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(sub.firstIndex * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(batch.instanceCount));
}

// Draws a range of particleBuffer_, which DrawCamera must have filled before. first and count are
// in particles, not floats.
void GlRenderSystem::DrawParticleBatch(const RenderQueue::Batch& batch, std::size_t first,
                                       std::size_t count) {
    const ParticleSystem& ps = *batch.particles;
    const GlShaderLibrary::Uniforms& u = shaders_.uniforms(Program::Particles);
    glUniform1i(u.stretched, ps.renderMode == ParticleSystem::RenderMode::Stretched ? 1 : 0);
    glUniform1f(u.lengthScale, ps.lengthScale);
    glUniform1f(u.velocityScale, ps.velocityScale);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const auto stride = static_cast<GLsizei>(kParticleFloats * sizeof(float));
    // For example, first = 100 starts at byte 100 * 11 * 4 = 4400.
    const std::size_t base = first * kParticleFloats * sizeof(float);
    // Position with size, colour, velocity: the running offset gives floats 0, 4 and 8, the order
    // in which DrawCamera writes them.
    const int sizes[3] = {4, 4, 3};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset * sizeof(float)));
        glVertexAttribDivisor(1 + i, 1);
        offset += static_cast<std::size_t>(sizes[i]);
    }
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
}

void GlRenderSystem::DrawSky(const CameraView& view, const ColorGrading* grading) {
    if (!shaders_.Use(Program::Sky)) {
        return;
    }
    const GlShaderLibrary::Uniforms& u = shaders_.uniforms(Program::Sky);
    // the sky turns with the camera but does not move with it
    glm::mat4 rotationOnly = view.view;
    // Column 3 of the view matrix holds its translation.
    rotationOnly[3] = glm::vec4(0, 0, 0, 1);
    const glm::mat4 inverse = glm::inverse(view.projection * rotationOnly);
    glUniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(u.skyTop, 1, glm::value_ptr(Rgb(RenderSettings::skyTopColor)));
    glUniform3fv(u.skyHorizon, 1, glm::value_ptr(Rgb(RenderSettings::skyHorizonColor)));
    glUniform3fv(u.skyBottom, 1, glm::value_ptr(Rgb(RenderSettings::skyBottomColor)));
    glUniform2f(u.grading, grading != nullptr ? grading->SaturationFactor() : 1.0f,
                grading != nullptr ? grading->BrightnessFactor() : 1.0f);
    // The sky lies at depth 1, the same as the cleared buffer, so GL_LESS would reject it. With
    // GL_LEQUAL it passes only where nothing nearer has written depth.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The sky triangle winds counter-clockwise, which counts as a back face under the GL_CW set in
    // DrawCamera, so culling would remove it.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writes and depth function go back to what DrawCamera expects. Culling and blending
    // need no restoring, as each batch sets them itself.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlRenderSystem::DrawCamera(const Camera& camera, const CameraView& view,
                                const RenderQueue& queue, const ColorGrading* grading) {
    // clear
    GLbitfield clear = 0;
    if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
        glm::vec3 c = Rgb(camera.backgroundColor);
        // glClear bypasses the shaders, so the background is graded here with the same formula as
        // Finish. Pure red at saturation factor 0 becomes a grey of 0.299.
        if (grading != nullptr) {
            const float l = glm::dot(c, glm::vec3(0.299f, 0.587f, 0.114f));
            c = glm::mix(glm::vec3(l), c, grading->SaturationFactor()) *
                grading->BrightnessFactor();
        }
        glClearColor(c.r, c.g, c.b, 1.0f);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (camera.clearFlags == Camera::ClearFlags::Sky ||
               camera.clearFlags == Camera::ClearFlags::Depth) {
        // Sky needs no colour clear because DrawSky fills the pixels left open; Depth keeps the
        // colour on purpose. Nothing clears neither buffer.
        clear = GL_DEPTH_BUFFER_BIT;
    }
    if (clear != 0) {
        // glClear obeys the depth mask, so with writes off the depth buffer would keep its old
        // content.
        glDepthMask(GL_TRUE);
        glClear(clear);
    }

    // every instance matrix of this camera in one upload
    const auto& instances = queue.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Allocating the whole store anew lets the driver hand out fresh memory instead of waiting for
    // draws that still read the previous camera's data.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(instances.size() * sizeof(RenderQueue::Instance)),
                 instances.data(), GL_STREAM_DRAW);

    // every particle of this camera in one upload, in batch order
    particleData_.clear();
    std::vector<std::pair<std::size_t, std::size_t>> particleRanges;
    for (const RenderQueue::Batch& b : queue.batches()) {
        if (b.kind != RenderQueue::Batch::Kind::Particles) {
            continue;
        }
        const ParticleSystem& ps = *b.particles;
        const glm::mat4 toWorld = ps.simulationToWorld();
        // The 3x3 part leaves out translation, so velocities are turned and scaled but not moved.
        const glm::mat3 toWorldDir(toWorld);
        const std::size_t first = particleData_.size() / kParticleFloats;
        for (const ParticleSystem::Particle& p : ps.particles()) {
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const glm::vec3 pos = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            const glm::vec3 vel = toWorldDir * p.velocity;
            // Blends from x at birth to y at the end of life: with sizeOverLifetime (1, 0) and t =
            // 0.25 the particle has 0.75 of its own size.
            const float size = p.size * (ps.sizeOverLifetime.x +
                                         (ps.sizeOverLifetime.y - ps.sizeOverLifetime.x) * t);
            // The tint runs from white to endColor and multiplies the particle's own colour, so a
            // new particle shows that colour unchanged.
            const Color over = Color::Lerp(Color::White(), ps.endColor, t);
            const float values[kParticleFloats] = {pos.x,
                                                   pos.y,
                                                   pos.z,
                                                   size,
                                                   p.color.r * over.r,
                                                   p.color.g * over.g,
                                                   p.color.b * over.b,
                                                   p.color.a * over.a,
                                                   vel.x,
                                                   vel.y,
                                                   vel.z};
            particleData_.insert(particleData_.end(), values, values + kParticleFloats);
        }
        // A system without particles still adds a range, with count 0, so that ranges and particle
        // batches stay paired one to one in the loop below.
        particleRanges.emplace_back(first, particleData_.size() / kParticleFloats - first);
    }
    if (!particleData_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
                     particleData_.data(), GL_STREAM_DRAW);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);  // meshes wind clockwise as the camera sees their outside
    // Cameras that show no sky count it as drawn already, which disables both DrawSky calls below.
    bool skyDrawn = camera.clearFlags != Camera::ClearFlags::Sky;
    const Material* boundMaterial = nullptr;
    Program boundProgram = Program::Count;
    std::size_t particleIndex = 0;
    for (const RenderQueue::Batch& b : queue.batches()) {
        const bool transparent = b.shader->transparent();
        // The sky must come before the first transparent batch: those batches write no depth, so a
        // later sky would paint over them, and they need it behind them to blend with.
        if (transparent && !skyDrawn) {
            DrawSky(view, grading);
            skyDrawn = true;
            // DrawSky may have changed the program in use, so the next batch has to select its own
            // again and, with it, set its uniforms.
            boundProgram = Program::Count;
        }
        const bool particles = b.kind == RenderQueue::Batch::Kind::Particles;
        const Program program = particles       ? Program::Particles
                                : b.shader->lit ? Program::MeshLit
                                                : Program::MeshUnlit;
        if (program != boundProgram) {
            // A failed Use leaves the previous program current, so boundProgram stays right.
            // Skipping here also leaves particleIndex alone, which does no harm because all
            // particle batches share one program and a failure is permanent.
            if (!shaders_.Use(program)) {
                continue;
            }
            boundProgram = program;
            // Uniform values belong to a program, so after a switch the material must be sent
            // again even if it is the same one.
            boundMaterial = nullptr;
            SetFrameUniforms(program, view, grading);
        }
        // Set for each batch, since batches with different blend modes can share a program.
        glUniform1i(shaders_.uniforms(program).additive,
                    b.shader->blend == Shader::Blend::Additive ? 1 : 0);
        SetBlend(b.shader->blend);
        // Transparent surfaces are tested against depth but do not write it, so they do not hide
        // what is drawn after them.
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        if (particles) {
            // The quads wind counter-clockwise on screen and would be culled as back faces.
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        if (b.material != boundMaterial) {
            SetMaterialUniforms(program, *b.material, particles);
            boundMaterial = b.material;
        }
        if (particles) {
            // Relies on this loop meeting the particle batches in the same order as the upload
            // loop above.
            const auto [first, count] = particleRanges[particleIndex++];
            DrawParticleBatch(b, first, count);
        } else {
            DrawMeshBatch(b);
        }
    }
    // Reached when the queue held no transparent batch to trigger the sky.
    if (!skyDrawn) {
        DrawSky(view, grading);
    }
    glDepthMask(GL_TRUE);
}

// GL state outlives the frame, so whatever DrawCamera changed is put back here once, after the
// last camera. Framebuffer and viewport are left as BeginFrame set them.
void GlRenderSystem::FinishFrame() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace engine
