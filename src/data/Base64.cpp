/*
 * Turns bytes into Base64 text and back through one alphabet, from which the decoding table is
 * built at compile time. Encoding sizes the text first, filled with '=', and then overwrites all
 * but the padding. Decoding gathers four symbols into a 24-bit group and emits one to three bytes
 * from it; the first error throws, so a caller gets no partial result.
 */
#include "data/Base64.h"

#include <array>

#include "data/ProfileFormatError.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet: 'A' gives 0, '/' gives 63 and bytes outside the alphabet stay −1, so Decode
// can look up any byte value.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) {
        entry = -1;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    Encode(bytes, out);
    return out;
}

void Base64::Encode(std::span<const std::uint8_t> bytes, std::string& into) {
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, 0 bytes an empty
    // text. The bytes must not lie inside this string, which is overwritten before they are read.
    into.assign((bytes.size() + 2) / 3 * 4, '=');  // within the storage the last text left
    char* to = into.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        *to++ = kAlphabet[(v >> 18) & 63];
        *to++ = kAlphabet[(v >> 12) & 63];
        *to++ = kAlphabet[(v >> 6) & 63];
        *to++ = kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {  // the padding '=' is already in place
        // The single byte 0x4D gives v = 0x4D0000, whose top sextets are 19 and 16: "TQ==".
        std::uint32_t v = bytes[i] << 16;
        if (rest == 2) {
            v |= bytes[i + 1] << 8;
        }
        *to++ = kAlphabet[(v >> 18) & 63];
        *to++ = kAlphabet[(v >> 12) & 63];
        if (rest == 2) {
            *to = kAlphabet[(v >> 6) & 63];
        }
    }
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text, size_t maxTextLength) {
    if (text.size() > maxTextLength) {
        throw ProfileFormatError("Base64 text of " + std::to_string(text.size()) +
                                 " characters is longer than the limit of " +
                                 std::to_string(maxTextLength));
    }
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    size_t symbols = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c)) {
            continue;
        }
        ++symbols;
        if (c == '=') {
            // padding only fills the last one or two places of the last group
            if (inGroup < 2 || padding == 2) {
                throw ProfileFormatError("Base64: misplaced '=' at offset " + std::to_string(i));
            }
            ++padding;
            // Zero bits hold the missing symbol's place, so the bytes still start at bits 16, 8
            // and 0: "TQ==" gives 0x4D0000 and one byte.
            group <<= 6;
            ++inGroup;
        } else {
            const std::int8_t v = kDecode[static_cast<unsigned char>(c)];
            // padding is not reset between groups, so a symbol after '=' is refused even when the
            // padded group was complete.
            if (v < 0 || padding > 0) {
                throw ProfileFormatError(
                    std::string("Base64: ") +
                    (v < 0 ? "character " + std::to_string(static_cast<unsigned char>(c)) +
                                 " is not in the alphabet"
                           : "data after '='") +
                    " at offset " + std::to_string(i));
            }
            group = (group << 6) | static_cast<std::uint32_t>(v);
            ++inGroup;
        }
        if (inGroup == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            if (padding < 2) {
                out.push_back(static_cast<std::uint8_t>(group >> 8));
            }
            if (padding < 1) {
                out.push_back(static_cast<std::uint8_t>(group));
            }
            group = 0;
            inGroup = 0;
        }
    }
    // Text without its padding ends up here: "TQ" leaves inGroup at 2.
    if (inGroup != 0) {
        throw ProfileFormatError("Base64: " + std::to_string(symbols) +
                                 " characters are not a whole number of 4-character groups");
    }
    return out;
}
