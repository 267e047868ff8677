#pragma once
// Draws a frame's UI draw list with OpenGL 3.3 over the 3D frame: one shader
// (texture × vertex colour, alpha blended), one vertex buffer streamed each
// frame, one draw call per batch, scissored where a mask clips. Glyph atlas
// pages become single-channel textures read as white with coverage alpha,
// uploaded again when their version changes. Needs a current GL context.

#include <cstdint>
#include <unordered_map>

namespace engine {

class UiDrawList;

class UiGlRenderer {
public:
    UiGlRenderer();
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    /// Draws into the current framebuffer of drawableWidth × drawableHeight pixels.
    void Draw(const UiDrawList& list, int drawableWidth, int drawableHeight);
    /// Draw calls of the last Draw.
    int drawCalls() const { return drawCalls_; }

private:
    struct PageTexture {
        unsigned name = 0;
        std::uint64_t version = 0;
    };
    bool Prepare();
    unsigned PageTextureFor(const void* page);
    void Release();

    std::uint64_t generation_ = 0;  // the GL context the objects below belong to
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    int scaleLocation_ = -1;
    int offsetLocation_ = -1;
    int textureLocation_ = -1;
    std::unordered_map<std::uint64_t, PageTexture> pages_;  // by GlyphAtlas::Page::id
    int drawCalls_ = 0;
};

}  // namespace engine
