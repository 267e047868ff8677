#pragma once
// Shaping one paragraph of text: the characters are split into runs of one
// script and one face (a character the font lacks goes to the first fallback
// face that has it, a combining mark stays with its base), and each run is
// shaped by HarfBuzz with its script, direction and language set, so Thai and
// Devanagari marks combine and reorder and CJK never falls to a missing glyph.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class FontFace;

/// One shaped glyph; distances are fractions of the em (multiply by the size).
struct ShapedGlyph {
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;  // 0: the face's missing-glyph box
    float advance = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    std::uint32_t cluster = 0;  // byte offset of the first character it draws
};

class TextShaper {
public:
    /// Shapes a paragraph (no line breaks) in logical order. language is a tag
    /// such as "th" or "zh-Hant"; empty takes FontLibrary's default language.
    static std::vector<ShapedGlyph> Shape(std::string_view paragraph, const Font& font,
                                          std::string_view language = {});
    /// The same into out, which is cleared first and keeps its storage; the working
    /// storage and HarfBuzz's buffer are kept too, so shaping again allocates nothing.
    static void Shape(std::string_view paragraph, const Font& font, std::string_view language,
                      std::vector<ShapedGlyph>& out);
    /// The language the CJK characters of a paragraph are drawn in: the given
    /// one when it is Chinese, Japanese or Korean, otherwise guessed from kana or Hangul.
    static std::string CjkLanguage(std::string_view paragraph, std::string_view language);
};

}  // namespace engine
