/*
 * Plays a finished draw list into the current framebuffer. Draw first has Prepare build the shader
 * program and buffers for the live GL context, then saves GL state, uploads the vertices and
 * indices and issues one call per batch. PageTextureFor keeps a texture for each glyph page in
 * pages_, and the end of Draw deletes those whose page has left the atlas. The GL names held here
 * are valid only for the context recorded in generation_, which Prepare and Release both check.
 */
#include "engine/ui/UiGlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/render/GlContext.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// Positions arrive in canvas units with each element's transform already applied, so one scale and
// one offset serve the whole list.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
uniform vec2 uOffset;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The sampled texel is multiplied by the vertex colour, so one program serves pictures, plain
// quads and glyphs alike.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Returns 0 after logging the compiler's message, and Prepare takes 0 as failure. The caller owns
// a shader that is returned.
GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::LogError(std::string("UI shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// the GL state the UI changes, put back afterwards for the 3D renderer
struct SavedState {
    GLboolean blend, depth, cull, scissor, srgb;
    GLint blendSrc, blendDst, blendSrcAlpha, blendDstAlpha;
    GLint viewport[4];
    GLint program, vao, arrayBuffer, texture, activeTexture, unpackAlignment;
    GLint scissorBox[4];
    GLboolean depthMask;

    // Reads the state on construction; the destructor writes it back, so the object's scope marks
    // the span in which Draw may change it.
    SavedState() {
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrc);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDst);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        // The active unit has to be read before switching to unit 0, and the switch has to come
        // before the binding query, which answers for the active unit.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    }
    static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    ~SavedState() {
        Set(GL_BLEND, blend);
        Set(GL_DEPTH_TEST, depth);
        Set(GL_CULL_FACE, cull);
        Set(GL_SCISSOR_TEST, scissor);
        Set(GL_FRAMEBUFFER_SRGB, srgb);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glUseProgram(static_cast<GLuint>(program));
        // The element buffer binding belongs to the vertex array object, so it comes back with
        // this call and needs no field of its own.
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        // Unit 0 is still active here, so the saved texture returns to the unit it was read from;
        // only then is the old active unit restored.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glDepthMask(depthMask);
    }
};

}  // namespace

UiGlRenderer::UiGlRenderer() = default;

UiGlRenderer::~UiGlRenderer() {
    Release();
}

// Deletes the GL objects only while the context that made them is alive. Under another context the
// same numbers could name somebody else's objects, so there they are merely forgotten. It can be
// called twice: generation_ is 0 after the first time.
void UiGlRenderer::Release() {
    if (generation_ != 0 && GlContext::isAlive() && generation_ == GlContext::generation()) {
        for (auto& [id, page] : pages_) {
            glDeleteTextures(1, &page.name);
        }
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ebo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }
    pages_.clear();
    program_ = vao_ = vbo_ = ebo_ = 0;
    generation_ = 0;
}

// Makes sure the program and buffers exist for the current context, and returns at once when they
// do. After a failed build program_ stays 0, so the next Draw with something to show tries again.
bool UiGlRenderer::Prepare() {
    if (!GlContext::isAlive()) {
        return false;
    }
    if (generation_ == GlContext::generation() && program_ != 0) {
        return true;
    }
    // a new context: everything made under the old one is gone
    pages_.clear();
    program_ = vao_ = vbo_ = ebo_ = 0;
    generation_ = GlContext::generation();
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs == 0 || fs == 0) {
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        Debug::LogError("UI shader does not link");
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    scaleLocation_ = glGetUniformLocation(program_, "uScale");
    offsetLocation_ = glGetUniformLocation(program_, "uOffset");
    textureLocation_ = glGetUniformLocation(program_, "uTexture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // The vertex array object records the element buffer binding and, at each
    // glVertexAttribPointer call, the buffer bound to GL_ARRAY_BUFFER. Both buffers must therefore
    // be bound while it is current and before the attributes are set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    // The attribute numbers 0, 1 and 2 match the layout locations in the vertex shader, and the
    // offsets follow UiVertex, so a change to any of them needs the others changed too.
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

// Returns the texture for a glyph page, creating it on first sight and uploading its pixels when
// the versions differ. It leaves that texture bound on the active unit.
unsigned UiGlRenderer::PageTextureFor(const void* pagePointer) {
    const auto* page = static_cast<const GlyphAtlas::Page*>(pagePointer);
    // The lookup inserts an empty entry for an unknown id, and name 0 marks it as not yet created.
    PageTexture& t = pages_[page->id];
    if (t.name == 0) {
        glGenTextures(1, &t.name);
        glBindTexture(GL_TEXTURE_2D, t.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // coverage in red, read as white with that alpha
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    glBindTexture(GL_TEXTURE_2D, t.name);
    if (t.version != page->version) {
        // Rows hold one byte per pixel without padding. With GL's default alignment of 4, a page
        // 10 pixels wide would be read as 12 bytes a row and come out slanted.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page->width, page->height, 0, GL_RED,
                     GL_UNSIGNED_BYTE, page->pixels.data());
        t.version = page->version;
    }
    return t.name;
}

// The count is reset before the early return, so a frame that draws nothing reports 0. Prepare is
// tested last, so an empty list or a zero-sized window creates no GL objects.
void UiGlRenderer::Draw(const UiDrawList& list, int drawableWidth, int drawableHeight) {
    drawCalls_ = 0;
    if (list.batches().empty() || drawableWidth <= 0 || drawableHeight <= 0 || !Prepare()) {
        return;
    }
    // Lives until Draw returns, so the state is put back after the page clean-up as well.
    const SavedState saved;
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Blended colours are written as they are, without conversion to sRGB.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: alpha 0.5 over 1
    // gives 0.5 + 1 × 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // canvas units → pixels (Screen) → clip space
    const float w = static_cast<float>(drawableWidth);
    const float h = static_cast<float>(drawableHeight);
    const float s = Screen::canvasScale();
    const glm::vec2 origin = Screen::CanvasToScreen({0.0f, 0.0f});
    // A canvas point c lands on pixel c × s + origin, and pixel p on 2p / w - 1 in clip space; the
    // two steps fold into one scale and one offset. With w = 750, s = 1 and origin 0, x = 375
    // gives 0, the middle.
    glUniform2f(scaleLocation_, 2.0f * s / w, 2.0f * s / h);
    glUniform2f(offsetLocation_, 2.0f * origin.x / w - 1.0f, 2.0f * origin.y / h - 1.0f);
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Each call replaces the buffer's whole storage, so the list may grow or shrink between frames
    // without any size being tracked.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);

    // Batches run in list order, because with the depth test off later quads simply cover earlier
    // ones.
    for (const UiBatch& batch : list.batches()) {
        GLuint texture = 0;
        switch (batch.texture.kind) {
            case UiTextureRef::Kind::White:
                texture = Texture::White()->GlHandle();
                break;
            case UiTextureRef::Kind::Texture:
                // the draw list holds the texture as const; drawing uploads it
                texture =
                    static_cast<Texture*>(const_cast<void*>(batch.texture.object))->GlHandle();
                break;
            case UiTextureRef::Kind::GlyphPage:
                texture = PageTextureFor(batch.texture.object);
                break;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        if (batch.clipped) {
            const glm::vec2 lo = Screen::CanvasToScreen(batch.clip.min);
            const glm::vec2 hi = Screen::CanvasToScreen(batch.clip.max());
            // Rounds outwards so that partly covered pixels at the mask's edge are kept: 10.3 to
            // 20.2 becomes x0 = 10 and width 21 - 10 = 11. Widths and heights are held at 0 or
            // more because glScissor rejects negative ones.
            const auto x0 = static_cast<GLint>(std::floor(lo.x));
            const auto y0 = static_cast<GLint>(std::floor(lo.y));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, static_cast<GLint>(std::ceil(hi.x)) - x0),
                      std::max(0, static_cast<GLint>(std::ceil(hi.y)) - y0));
        } else {
            // An earlier batch, or the caller, may have left the scissor on.
            glDisable(GL_SCISSOR_TEST);
        }
        // With an element buffer bound, the last argument is a byte offset: firstIndex 6 means 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) *
                                                     sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);

    // pages the atlas dropped
    for (auto it = pages_.begin(); it != pages_.end();) {
        // Matching goes by id rather than by address, since a dropped page's memory may be gone or
        // reused. The early return at the top skips this step, so stale textures can wait until
        // the next frame that draws.
        const auto& live = GlyphAtlas::Get().pages();
        const bool found = std::any_of(live.begin(), live.end(),
                                       [&](const auto& p) { return p->id == it->first; });
        if (!found) {
            glDeleteTextures(1, &it->second.name);
            // erase gives the following iterator, so only the other branch advances.
            it = pages_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
