/*
 * Hands out one glyph at one size as a rectangle on a shared page. Find looks the key up and, on a
 * miss, rasterizes through the face, lets Place reserve room on the newest page, copies the
 * coverage in and stores the texture coordinates. Entries point into pages_, so Clear drops both
 * together, and a reference returned by Find is good only until then.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/text/FontFace.h"

namespace engine {
namespace {

constexpr int kPadding = 1;

std::uint64_t NextPageId() {
    static std::uint64_t next = 1;
    return next++;
}

}  // namespace

// The final shift folds high bits into the low ones, since multiplication carries differences
// upward only.
size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.face;
    h = h * 1000003u ^ k.glyph;
    h = h * 1000003u ^ k.pixelSize;
    h = h * 1000003u ^ k.outline;
    return static_cast<size_t>(h ^ (h >> 29));
}

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::Page* GlyphAtlas::Place(int width, int height, int& x, int& y) {
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    // This test also ends the recursion below: a glyph passing it, at most 1022 pixels a side plus
    // 2 of padding, always fits an empty page.
    if (w > kPageSize || h > kPageSize) {
        return nullptr;
    }
    if (!pages_.empty()) {
        Page& page = *pages_.back();
        // With the cursor at 1000, a padded width of 30 would reach 1030, past 1024, so the glyph
        // opens a new shelf below the tallest glyph of this one.
        if (page.cursorX + w > page.width) {  // next shelf
            page.shelfY += page.shelfHeight;
            page.shelfHeight = 0;
            page.cursorX = 0;
        }
        if (page.shelfY + h <= page.height) {
            x = page.cursorX + kPadding;
            y = page.shelfY + kPadding;
            page.cursorX += w;
            page.shelfHeight = std::max(page.shelfHeight, h);
            return &page;
        }
    }
    auto page = std::make_unique<Page>();
    page->id = NextPageId();
    page->pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
    pages_.push_back(std::move(page));
    return Place(width, height, x, y);
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const FontFace* face, std::uint32_t glyph, int pixelSize,
                                          int outlinePixels) {
    // Clamping before the key is built keeps both values within 16 bits, so the casts lose nothing
    // and equal requests share an entry.
    pixelSize = std::clamp(pixelSize, 1, 2048);
    outlinePixels = std::clamp(outlinePixels, 0, 64);
    const Key key{face->id(), glyph, static_cast<std::uint16_t>(pixelSize),
                  static_cast<std::uint16_t>(outlinePixels)};
    if (const auto it = entries_.find(key); it != entries_.end()) {
        return it->second;
    }
    Entry entry;
    GlyphBitmap bitmap;
    // A failed or empty rasterization still ends in the cache with a null page, so it is not tried
    // again until Clear. A glyph too large for a page keeps its metrics but also has no page.
    if (face->Rasterize(glyph, pixelSize, outlinePixels, bitmap) && bitmap.width > 0 &&
        bitmap.height > 0) {
        int x = 0;
        int y = 0;
        if (Page* page = Place(bitmap.width, bitmap.height, x, y)) {
            for (int row = 0; row < bitmap.height; ++row) {
                std::memcpy(page->pixels.data() + static_cast<size_t>(y + row) * page->width + x,
                            bitmap.pixels.data() + static_cast<size_t>(row) * bitmap.width,
                            static_cast<size_t>(bitmap.width));
            }
            ++page->version;
            const float size = static_cast<float>(kPageSize);
            entry.page = page;
            entry.uvMin = {static_cast<float>(x) / size, static_cast<float>(y) / size};
            entry.uvMax = {static_cast<float>(x + bitmap.width) / size,
                           static_cast<float>(y + bitmap.height) / size};
        }
        entry.width = bitmap.width;
        entry.height = bitmap.height;
        entry.left = bitmap.left;
        entry.top = bitmap.top;
    }
    return entries_.emplace(key, entry).first->second;
}

void GlyphAtlas::TrimIfFull() {
    // Place does not check the limit, so pages can pass kMaxPages until this call; exactly eight
    // pages are kept.
    if (pages_.size() > kMaxPages) {
        Clear();
    }
}

void GlyphAtlas::Clear() {
    entries_.clear();
    pages_.clear();
}

}  // namespace engine
