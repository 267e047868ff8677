/*
 * Gathers a frame's quads into one vertex and one index array and cuts the indices into batches.
 * SetClip leaves state that later AddQuad calls read, and AddRect maps a local rectangle through
 * its frame and ends in AddQuad. BeginGraphic and EndGraphic bracket the quads counted for one
 * graphic. Each stored quad adds four vertices, six indices and one entry in quadTextures_, so a
 * quad's number finds its corners and its texture.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/ui/UiFrame.h"

namespace engine {
namespace {

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Null falls back to the White reference, which compares equal to other White ones and so can
// share their batch.
UiTextureRef UiTextureRef::Of(Texture* texture) {
    if (texture == nullptr) {
        return White();
    }
    return {Kind::Texture, texture};
}

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    quadTextures_.clear();
    graphics_.clear();
    clipped_ = false;
}

void UiDrawList::SetClip(bool clipped, const Rect& clip) {
    clipped_ = clipped;
    clip_ = clip;
}

void UiDrawList::AddQuad(const UiTextureRef& texture, const std::array<glm::vec2, 4>& corners,
                         const std::array<glm::vec2, 4>& uvs, const Color& color) {
    if (color.a <= 0.0f) {
        return;
    }
    // Culling tests the quad's axis-aligned bounds, so a rotated quad may pass though it lies
    // outside; the batch still carries the clip.
    if (clipped_) {
        glm::vec2 lo = corners[0];
        glm::vec2 hi = corners[0];
        for (const glm::vec2& c : corners) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        const Rect overlap = clip_.Intersect(Rect::FromMinMax(lo, hi));
        if (overlap.size.x <= 0.0f || overlap.size.y <= 0.0f) {
            return;  // wholly outside the mask
        }
    }
    // Only the last batch is a candidate, since joining an earlier one would change the draw
    // order. The clip rectangles matter only when clipping is on.
    const bool sameBatch = !batches_.empty() && batches_.back().texture == texture &&
                           batches_.back().clipped == clipped_ &&
                           (!clipped_ || batches_.back().clip == clip_);
    if (!sameBatch) {
        UiBatch batch;
        batch.texture = texture;
        batch.clipped = clipped_;
        batch.clip = clip_;
        batch.firstIndex = static_cast<std::uint32_t>(indices_.size());
        batches_.push_back(batch);
    }
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::array<std::uint8_t, 4> rgba{Byte(color.r), Byte(color.g), Byte(color.b),
                                           Byte(color.a)};
    for (size_t i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i], uvs[i], rgba});
    }
    // Two triangles share the diagonal from corner 0 to corner 2; with base 4 the indices are 4,
    // 5, 6, 4, 6, 7.
    for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices_.push_back(base + k);
    }
    batches_.back().indexCount += 6;
    quadTextures_.push_back(texture);
    if (!graphics_.empty()) {
        ++graphics_.back().quadCount;
    }
}

void UiDrawList::AddRect(const UiTextureRef& texture, const UiFrame& frame, const Rect& local,
                         glm::vec2 uvMin, glm::vec2 uvMax, const Color& color) {
    const glm::vec2 lo = local.min;
    const glm::vec2 hi = local.max();
    // The bottom corners take uvMax.y because v grows downwards in the picture while y grows
    // upwards on the canvas.
    AddQuad(texture,
            {frame.LocalToCanvas(lo), frame.LocalToCanvas({lo.x, hi.y}), frame.LocalToCanvas(hi),
             frame.LocalToCanvas({hi.x, lo.y})},
            {glm::vec2(uvMin.x, uvMax.y), uvMin, glm::vec2(uvMax.x, uvMin.y), uvMax}, color);
}

void UiDrawList::BeginGraphic(const Graphic* graphic) {
    graphics_.push_back({graphic, quadCount(), 0});
}

void UiDrawList::EndGraphic() {
    // An entry without quads is dropped, so graphics() lists only what really drew.
    if (!graphics_.empty() && graphics_.back().quadCount == 0) {
        graphics_.pop_back();
    }
}

size_t UiDrawList::QuadsOf(const Graphic* graphic) const {
    // Sums over the entries, as a graphic may have been begun more than once.
    size_t n = 0;
    for (const UiDrawnGraphic& g : graphics_) {
        if (g.graphic == graphic) {
            n += g.quadCount;
        }
    }
    return n;
}

std::array<glm::vec2, 4> UiDrawList::QuadCorners(size_t quad) const {
    // There is no range check: quad must be below quadCount().
    const size_t v = quad * 4;
    return {vertices_[v].position, vertices_[v + 1].position, vertices_[v + 2].position,
            vertices_[v + 3].position};
}

const UiTextureRef& UiDrawList::QuadTexture(size_t quad) const {
    return quadTextures_[quad];
}

}  // namespace engine
