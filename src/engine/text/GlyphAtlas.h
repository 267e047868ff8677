#pragma once
// Rendered glyphs packed into pages of 8-bit coverage (shelf packing with a
// pixel of padding), cached by face, glyph, pixel size and outline radius. The
// UI renderer uploads a page to a texture whenever its version changes. When
// the pages pass their limit the atlas starts over, between frames only, so a
// frame's glyphs stay valid until it is drawn.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

class GlyphAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr size_t kMaxPages = 32;

    struct Page {
        std::uint64_t id = 0;  // unique for the process, never reused
        int width = kPageSize;
        int height = kPageSize;
        std::vector<std::uint8_t> pixels;  // width × height, row 0 at the top
        std::uint64_t version = 1;         // bumps whenever pixels change
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
    };
    struct Entry {
        const Page* page = nullptr;  // nullptr: nothing to draw (a space)
        glm::vec2 uvMin{0.0f};       // u right, v down from the page's top row
        glm::vec2 uvMax{0.0f};
        int width = 0;
        int height = 0;
        int left = 0;  // bearing in pixels, as GlyphBitmap
        int top = 0;
    };

    static GlyphAtlas& Get();

    /// The glyph at this size, rendered and packed on first use.
    const Entry& Find(const FontFace* face, std::uint32_t glyph, int pixelSize,
                      int outlinePixels = 0);
    const std::vector<std::unique_ptr<Page>>& pages() const { return pages_; }
    /// Between frames: starts over when the pages are past their limit.
    void TrimIfFull();
    void Clear();
    size_t glyphCount() const { return entries_.size(); }

private:
    struct Key {
        std::uint32_t face;
        std::uint32_t glyph;
        std::uint16_t pixelSize;
        std::uint16_t outline;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    Page* Place(int width, int height, int& x, int& y);

    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace engine
