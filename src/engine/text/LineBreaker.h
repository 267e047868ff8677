#pragma once
// Where a line of text may break: after spaces, between CJK characters (a
// closing mark or small kana never starts a line, an opening mark never ends
// one, a katakana word stays whole), and between Thai words, which have no spaces between them and
// are found with libthai's dictionary. Every wrapped text uses these rules.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class LineBreaker {
public:
    /// Byte offsets in a paragraph (no '\n') before which a line may start, in order.
    static std::vector<std::uint32_t> Breaks(std::string_view paragraph);
    /// The same into out, which is cleared first and keeps its storage.
    static void Breaks(std::string_view paragraph, std::vector<std::uint32_t>& out);
    static bool IsSpace(char32_t c);
    /// Closing marks and small kana ("。", "）", "ッ"): kept on the line before them.
    static bool NeverStartsLine(char32_t c);
    /// Ideographs, kana and CJK punctuation.
    static bool IsCjk(char32_t c);
};

}  // namespace engine
