#pragma once
// Lays shaped text out in a rectangle: lines wrapped at the rectangle's width
// where engine/text/LineBreaker.h allows (and at a character boundary when one
// word is wider than the line; a CJK line of one character takes one more), one of nine alignments,
// line spacing, lines below the rectangle dropped, and best fit: the largest whole size between a
// minimum and a maximum at which the text fits with no word broken. Distances are canvas units; the
// origin is the rectangle's bottom-left corner, y up.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/text/TextShaper.h"

namespace engine {

class Font;
class FontFace;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    const Font* font = nullptr;  // nullptr: Font::Default()
    std::string text;
    std::string language;  // empty: FontLibrary::defaultLanguage()
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // false: lines run past the right edge
    bool truncate = true;      // false: lines run past the bottom edge
    float lineSpacing = 1.0f;  // multiplies the font's line height
    bool bestFit = false;      // fontSize is ignored; the size is found in [minSize, maxSize]
    int minSize = 10;
    int maxSize = 40;
    glm::vec2 size{160.0f, 30.0f};

    bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    glm::vec2 origin{0.0f};  // pen position on the baseline
    std::uint32_t cluster = 0;
};

struct TextLine {
    float width = 0.0f;  // without trailing spaces
    float baseline = 0.0f;
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
    std::uint32_t startByte = 0;  // the part of the text on this line
    std::uint32_t endByte = 0;
};

struct TextLayoutResult {
    float fontSize = 0.0f;  // the size used (best fit picks its own)
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 extent{0.0f};   // widest line × height of the lines
    int missingGlyphs = 0;    // glyphs drawn as the missing-glyph box
    bool overflowed = false;  // lines dropped, or a line wider than the rectangle
    bool brokeWord = false;   // a word too wide for a line was broken inside
};

class TextLayout {
public:
    /// Lays out again only when a setting changed; shaping is kept while the
    /// text, font and language stay the same.
    const TextLayoutResult& Update(const TextSettings& settings);
    const TextLayoutResult& result() const { return result_; }
    /// One layout from scratch.
    static TextLayoutResult Compute(const TextSettings& settings);

    /// One cluster of glyphs that wraps as a whole.
    struct Unit {
        size_t firstGlyph = 0;
        size_t glyphCount = 0;
        float width = 0.0f;  // em
        bool space = false;
        bool cjk = false;
        bool glued = false;  // never starts a line
        bool breakBefore = false;
        std::uint32_t byte = 0;
    };
    struct Paragraph {
        std::uint32_t startByte = 0;
        std::uint32_t endByte = 0;
        std::vector<ShapedGlyph> glyphs;
        std::vector<Unit> units;
    };

private:
    // both write into storage kept from the last layout, so a label whose text
    // changes every frame (a clock) lays out again without allocating
    static void ShapeParagraphs(const TextSettings& settings, std::vector<Paragraph>& paragraphs);
    /// truncate stands for settings.truncate (best fit measures every line).
    static void Arrange(const TextSettings& settings, const std::vector<Paragraph>& paragraphs,
                        float size, TextLayoutResult& result, bool truncate);

    bool valid_ = false;
    TextSettings last_;
    std::vector<Paragraph> paragraphs_;
    TextLayoutResult result_;
    TextLayoutResult trial_;  // best fit's trial sizes
};

}  // namespace engine
