// libFuzzer target for PNG decoding with our limits. The first two bytes pick
// the width and height limits (1 to 256 pixels), the rest is the file. A
// decoded picture must be within the limits, hold exactly width x height x 4
// bytes, and encode and decode again to the same pixels; a refused one must say
// why and leave no pixels behind. A crash, a leak or an allocation over the
// limit is a finding too.
//
// libpng is not built with coverage here, so mutations are steered by little
// more than our own code: after each one the chunk checksums are written anew,
// or libpng would refuse almost every mutated file at its first chunk.

#include <zlib.h>

#include <cstdint>
#include <span>
#include <string>

#include "engine/image/Png.h"

using engine::Png;

extern "C" size_t LLVMFuzzerMutate(std::uint8_t* data, size_t size, size_t maxSize);

namespace {

std::uint32_t ReadBigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// the two limit bytes, the 8-byte signature, then length, type, data, CRC chunks
void FixChunkChecksums(std::uint8_t* data, size_t size) {
    size_t at = 2 + 8;
    while (at + 12 <= size) {
        const std::uint32_t length = ReadBigEndian(data + at);
        if (length > size - at - 12) {
            return;
        }
        const std::uint8_t* typeAndData = data + at + 4;
        const auto crc = static_cast<std::uint32_t>(crc32(0, typeAndData, length + 4));
        std::uint8_t* out = data + at + 8 + length;
        out[0] = static_cast<std::uint8_t>(crc >> 24);
        out[1] = static_cast<std::uint8_t>(crc >> 16);
        out[2] = static_cast<std::uint8_t>(crc >> 8);
        out[3] = static_cast<std::uint8_t>(crc);
        at += 12 + length;
    }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    FixChunkChecksums(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    Png::Limits limits;
    limits.maxWidth = data[0] + 1;
    limits.maxHeight = data[1] + 1;
    limits.maxBytes = 64 * 1024;
    const std::span<const std::uint8_t> file(data + 2, size - 2);

    Png::Image image;
    std::string error;
    if (!Png::Decode(file, image, error, limits)) {
        if (error.empty() || image.width != 0 || image.height != 0 || !image.rgba.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    if (image.width < 1 || image.width > limits.maxWidth || image.height < 1 ||
        image.height > limits.maxHeight ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4u) {
        __builtin_trap();
    }
    std::vector<std::uint8_t> encoded;
    Png::Image again;
    if (!Png::Encode(image, encoded, error) || !Png::Decode(encoded, again, error, limits) ||
        again.width != image.width || again.height != image.height || again.rgba != image.rgba) {
        __builtin_trap();
    }
    return 0;
}
