#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks when encoding).
// Decoding skips whitespace anywhere in the text and refuses everything else
// that is not part of the alphabet.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// As Encode, into a text whose storage is kept.
    static void Encode(std::span<const std::uint8_t> bytes, std::string& into);
    /// Throws ProfileFormatError naming the first bad character and its offset,
    /// or a length that is not a whole number of 4-character groups. Text longer
    /// than maxTextLength characters is refused before anything is decoded.
    static std::vector<std::uint8_t> Decode(std::string_view text, size_t maxTextLength = 4u << 20);
};
