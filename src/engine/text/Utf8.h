#pragma once
// UTF-8 decoding for text layout: characters with the byte offset each starts at.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    struct Character {
        char32_t code;
        std::uint32_t offset;  // byte offset of its first byte
    };
    /// Malformed bytes decode as U+FFFD, one per byte, so nothing is skipped silently.
    static std::vector<Character> Decode(std::string_view text);
    /// The same into out, which is cleared first and keeps its storage.
    static void Decode(std::string_view text, std::vector<Character>& out);
    /// The character that starts at a byte offset (U+FFFD when malformed or out of range).
    static char32_t At(std::string_view text, std::uint32_t offset);
    static void Append(std::string& out, char32_t code);
};

}  // namespace engine
