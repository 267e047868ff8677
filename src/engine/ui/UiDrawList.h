#pragma once
// What the UI draws in one frame: textured, coloured quads in canvas units, in
// draw order, grouped into batches that break only where the texture or the
// clip rectangle changes. The GL renderer draws it; headless runs only count it.
// Texture coordinates have v = 0 at a picture's top row.

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic;
class Texture;
struct UiFrame;

struct UiTextureRef {
    enum class Kind : std::uint8_t { White, Texture, GlyphPage };
    Kind kind = Kind::White;
    const void* object = nullptr;  // engine::Texture or GlyphAtlas::Page

    static UiTextureRef White() { return {}; }
    static UiTextureRef Of(Texture* texture);
    bool operator==(const UiTextureRef&) const = default;
};

struct UiVertex {
    glm::vec2 position{0.0f};  // canvas units
    glm::vec2 uv{0.0f};
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};
};

struct UiBatch {
    UiTextureRef texture;
    bool clipped = false;
    Rect clip;  // canvas units
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// The quads one graphic added (tests and the headless count read these).
struct UiDrawnGraphic {
    const Graphic* graphic = nullptr;
    size_t firstQuad = 0;
    size_t quadCount = 0;
};

class UiDrawList {
public:
    void Clear();
    void SetClip(bool clipped, const Rect& clip);

    /// corners: bottom-left, top-left, top-right, bottom-right; one uv each.
    void AddQuad(const UiTextureRef& texture, const std::array<glm::vec2, 4>& corners,
                 const std::array<glm::vec2, 4>& uvs, const Color& color);
    /// A rectangle in a frame's local units; uvMin is the picture's top-left.
    void AddRect(const UiTextureRef& texture, const UiFrame& frame, const Rect& local,
                 glm::vec2 uvMin, glm::vec2 uvMax, const Color& color);

    void BeginGraphic(const Graphic* graphic);
    void EndGraphic();

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    const std::vector<UiDrawnGraphic>& graphics() const { return graphics_; }
    size_t quadCount() const { return vertices_.size() / 4; }
    /// The quads a graphic added this frame (0 when it drew nothing).
    size_t QuadsOf(const Graphic* graphic) const;
    /// The canvas corners of quad i.
    std::array<glm::vec2, 4> QuadCorners(size_t quad) const;
    const UiTextureRef& QuadTexture(size_t quad) const;

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
    std::vector<UiTextureRef> quadTextures_;
    std::vector<UiDrawnGraphic> graphics_;
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace engine
