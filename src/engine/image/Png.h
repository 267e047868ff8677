#pragma once
// PNG decode and encode (libpng). Decoding takes bytes from outside (downloaded
// pictures, content files) and so checks limits before it allocates: a file
// over the byte limit, a header over the width or height limit, a chunk that
// declares more bytes than the file holds, a truncated stream or garbage is refused with a line of
// text saying why, never a crash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Png {
public:
    /// RGBA8 pixels, rows top to bottom, 4 bytes a pixel, no padding.
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    struct Limits {
        int maxWidth = 8192;
        int maxHeight = 8192;
        /// The encoded file, in bytes.
        std::size_t maxBytes = 32u * 1024u * 1024u;
    };

    /// Decodes any PNG colour type and depth to RGBA8. False, and why in error.
    static bool Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error,
                       const Limits& limits);
    static bool Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error);
    static bool ReadFile(const std::filesystem::path& file, Image& out, std::string& error,
                         const Limits& limits);
    static bool ReadFile(const std::filesystem::path& file, Image& out, std::string& error);
    /// The picture's size from the file's header alone (nothing is decoded); false, and
    /// why in error, for a file that is not a PNG or whose size is over the limits.
    static bool ReadFileSize(const std::filesystem::path& file, int& width, int& height,
                             std::string& error);

    /// Encodes RGBA8 pixels (rows top to bottom). False, and why in error.
    static bool Encode(const Image& image, std::vector<std::uint8_t>& out, std::string& error);
    static bool WriteFile(const std::filesystem::path& file, const Image& image,
                          std::string& error);
};

}  // namespace engine
