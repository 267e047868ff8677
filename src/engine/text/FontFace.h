#pragma once
// One installed font face: a FreeType face for rasterising glyphs and a
// HarfBuzz font for shaping, opened from a file (and a face index inside a
// collection such as the CJK .ttc). Faces are owned by FontLibrary and live
// for the whole process. A deferred face (a fallback most texts never reach)
// opens its file the first time it is asked for anything but its file and id.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

/// A rendered glyph: 8-bit coverage, its size and its bearing in pixels.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                      // pen to the bitmap's left edge
    int top = 0;                       // baseline to the bitmap's top edge (up is positive)
    std::vector<std::uint8_t> pixels;  // width × height, top row first
};

class FontFace {
public:
    /// Opens a face; nullptr when the file does not hold a usable face.
    static std::unique_ptr<FontFace> Open(FT_LibraryRec_* library,
                                          const std::filesystem::path& file, int index);
    /// A face that opens when first used; one whose file then does not open has no glyphs.
    static std::unique_ptr<FontFace> Deferred(FT_LibraryRec_* library,
                                              const std::filesystem::path& file, int index);
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    const std::filesystem::path& file() const { return file_; }
    int index() const { return index_; }
    /// The family name the file gives ("Noto Sans Thai").
    const std::string& family() const { return Opened().family_; }
    bool bold() const { return Opened().bold_; }
    /// Small and unique per face, for caches.
    std::uint32_t id() const { return id_; }

    // Vertical metrics as fractions of the em: multiply by the font size.
    float ascender() const { return Opened().ascender_; }
    float descender() const { return Opened().descender_; }  // negative: below the baseline
    float lineHeight() const { return Opened().lineHeight_; }
    int unitsPerEm() const { return Opened().unitsPerEm_; }

    /// The nominal glyph of a character, 0 when the face has none.
    std::uint32_t GlyphIndex(char32_t character) const;
    bool HasGlyph(char32_t character) const { return GlyphIndex(character) != 0; }
    /// The shaping font; its scale is the face's units per em.
    hb_font_t* hbFont() const { return Opened().hbFont_; }

    /// Renders a glyph at pixelSize pixels per em; with outlinePixels > 0 the
    /// glyph's stroked border of that radius instead. False when it cannot render.
    bool Rasterize(std::uint32_t glyph, int pixelSize, int outlinePixels, GlyphBitmap& out) const;

private:
    FontFace() = default;
    /// Opens the file now when this face was deferred (once, whether it opens or not).
    const FontFace& Opened() const {
        if (deferred_) {
            OpenDeferred();
        }
        return *this;
    }
    void OpenDeferred() const;
    /// Reads the face's names, metrics and shaping font from an opened FreeType face.
    bool Adopt(FT_FaceRec_* face);

    std::filesystem::path file_;
    int index_ = 0;
    bool deferred_ = false;  // mutable state below is filled in by OpenDeferred
    std::string family_;
    bool bold_ = false;
    std::uint32_t id_ = 0;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    float ascender_ = 0.8f;
    float descender_ = -0.2f;
    float lineHeight_ = 1.2f;
    int unitsPerEm_ = 1000;
};

}  // namespace engine
