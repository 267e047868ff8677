/*
 * Converts between UTF-8 bytes and code points. Both Decode overloads and At go through DecodeOne,
 * which takes one character at a byte index and reports how many bytes it used. A malformed
 * sequence gives U+FFFD and a length of 1, so Decode always advances and tries again at the very
 * next byte. Append is the encoding direction.
 */
#include "engine/text/Utf8.h"

#include <string>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// decodes one character at i; returns its length in bytes (at least 1)
std::uint32_t DecodeOne(std::string_view s, size_t i, char32_t& code) {
    // Plain char may be signed; without the cast a byte such as 0xE2 could turn negative and pass
    // the ASCII test below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int length = 0;
    char32_t value = 0;
    // Smallest code that really needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // rejected as overlong.
    char32_t minimum = 0;
    if (b0 < 0x80) {
        code = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        value = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else {
        code = kReplacement;
        return 1;
    }
    if (i + static_cast<size_t>(length) > s.size()) {
        code = kReplacement;
        return 1;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            code = kReplacement;
            // Only the lead byte is used up, so E2 41 gives U+FFFD and then a proper 'A'.
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    // overlong forms, surrogates and values past Unicode are malformed
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        code = kReplacement;
        return 1;
    }
    code = value;
    return static_cast<std::uint32_t>(length);
}

}  // namespace

std::vector<Utf8::Character> Utf8::Decode(std::string_view text) {
    std::vector<Character> out;
    Decode(text, out);
    return out;
}

void Utf8::Decode(std::string_view text, std::vector<Character>& out) {
    out.clear();
    // A character takes at least one byte, so the byte count is enough room for the whole loop.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        const std::uint32_t length = DecodeOne(text, i, code);
        out.push_back({code, static_cast<std::uint32_t>(i)});
        i += length;
    }
}

char32_t Utf8::At(std::string_view text, std::uint32_t offset) {
    if (offset >= text.size()) {
        return kReplacement;
    }
    char32_t code = 0;
    DecodeOne(text, offset, code);
    return code;
}

void Utf8::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace engine
