/*
 * Turns PNG bytes into RGBA8 pixels and back through libpng's simplified API. A decode checks from
 * cheap to costly: byte count, signature, chunk lengths, then the header's width and height, and
 * only then allocates the pixels. ReadFile wraps Decode and adds the path to its errors; WriteFile
 * wraps Encode. ReadFileSize takes width and height straight from the first 24 bytes and starts no
 * libpng read.
 */
#include "engine/image/Png.h"

#include <png.h>

#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr std::size_t kSignatureBytes = 8;

// Needs four readable bytes at p. Each byte is widened to unsigned 32 bits before its shift, as a
// plain int would overflow for a top byte of 0x80 or more; 00 00 01 00 gives 256.
std::uint32_t ReadBigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// libpng allocates a chunk's declared length before it reads the chunk, so a
// few bytes declaring a gigabyte would cost a gigabyte: every chunk up to IEND
// must fit in the bytes that are there
bool ChunksFit(std::span<const std::uint8_t> bytes, std::string& error) {
    constexpr std::size_t kChunkHeader = 8;  // length and type; the CRC follows the data
    constexpr std::size_t kChunkFrame = kChunkHeader + 4;
    std::size_t at = kSignatureBytes;
    // The test on at comes first: a chunk of length 0 with only 8 to 11 bytes left moves at past
    // the end, and the subtraction would then wrap. An IHDR of 13 bytes moves at from 8 to 33.
    while (at <= bytes.size() && bytes.size() - at >= kChunkHeader) {
        const std::size_t length = ReadBigEndian(bytes.data() + at);
        const std::size_t remaining = bytes.size() - at;
        const std::size_t left = remaining >= kChunkFrame ? remaining - kChunkFrame : 0;
        if (length > left) {
            error = "png: a chunk declares " + std::to_string(length) + " bytes, more than the " +
                    std::to_string(left) + " left in the file";
            return false;
        }
        // Bytes after IEND are not looked at. A file that runs out before IEND also passes and is
        // left to libpng.
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
            break;
        }
        at += kChunkFrame + length;
    }
    return true;
}

// libpng's simplified API keeps its longjmp inside the library, so no C++
// frame is ever jumped over; it reports failures in image.message
struct PngImageGuard {
    png_image image;
    // libpng needs the struct zeroed and its version set before the first call; the zeroed opaque
    // pointer also lets the destructor run when no read ever began.
    PngImageGuard() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImageGuard() { png_image_free(&image); }
    PngImageGuard(const PngImageGuard&) = delete;
    PngImageGuard& operator=(const PngImageGuard&) = delete;
};

// a picture of no pixels, or one past the limits, is refused before anything is allocated
bool SizeWithinLimits(std::uint32_t width, std::uint32_t height, const Png::Limits& limits,
                      std::string& error) {
    // Compared unsigned, so a header width of 2^31 or more counts as too large, not as negative.
    if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(limits.maxWidth) ||
        height > static_cast<std::uint32_t>(limits.maxHeight)) {
        error = "png: " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is over the limit of " + std::to_string(limits.maxWidth) + " x " +
                std::to_string(limits.maxHeight);
        return false;
    }
    return true;
}

}  // namespace

bool Png::Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error,
                 const Limits& limits) {
    // Cleared first, so each failure below leaves an empty picture.
    out = Image{};
    if (bytes.size() > limits.maxBytes) {
        error = "png: " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                std::to_string(limits.maxBytes);
        return false;
    }
    if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
        error = "png: not a PNG file (bad signature)";
        return false;
    }
    if (!ChunksFit(bytes, error)) {
        return false;
    }
    PngImageGuard guard;
    png_image& image = guard.image;
    // libpng keeps a pointer to bytes, not a copy, so they must stay in place until the finish
    // call.
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        error = std::string("png: bad header: ") + image.message;
        return false;
    }
    if (!SizeWithinLimits(image.width, image.height, limits, error)) {
        return false;
    }
    // PNG_IMAGE_SIZE depends on the format, so it is set first. At the default limits the buffer
    // is at most 8192 x 8192 x 4 bytes, 256 MiB.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, top row first; no background is needed
    // as the output keeps its alpha.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        error = std::string("png: cannot decode: ") + image.message;
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    return true;
}

bool Png::Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error) {
    return Decode(bytes, out, error, Limits{});
}

bool Png::ReadFile(const std::filesystem::path& file, Image& out, std::string& error) {
    return ReadFile(file, out, error, Limits{});
}

bool Png::ReadFile(const std::filesystem::path& file, Image& out, std::string& error,
                   const Limits& limits) {
    std::error_code ec;
    // The size is known before the buffer is made, and the error code form reports a missing file
    // without throwing.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "png: cannot read " + file.string();
        return false;
    }
    if (size > limits.maxBytes) {
        error = "png: " + file.string() + " is " + std::to_string(size) +
                " bytes, over the limit of " + std::to_string(limits.maxBytes);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank since it was measured fails here, as read must deliver all size bytes; an
    // empty file gets through and Decode refuses its signature.
    if (!in ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "png: cannot read " + file.string();
        return false;
    }
    if (!Decode(bytes, out, error, limits)) {
        error += " (" + file.string() + ")";
        return false;
    }
    return true;
}

bool Png::ReadFileSize(const std::filesystem::path& file, int& width, int& height,
                       std::string& error) {
    const Limits limits;
    // the signature, then IHDR first of all chunks: length, type, width, height
    constexpr std::size_t kHeaderBytes = kSignatureBytes + 16;
    // Offsets in head: signature 0, chunk length 8, type 12, width 16, height 20. A file shorter
    // than 24 bytes fails as unreadable.
    std::uint8_t head[kHeaderBytes];
    std::ifstream in(file, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(head), sizeof head)) {
        error = "png: cannot read " + file.string();
        return false;
    }
    if (png_sig_cmp(head, 0, kSignatureBytes) != 0 ||
        std::memcmp(head + kSignatureBytes + 4, "IHDR", 4) != 0) {
        error = "png: not a PNG file (bad signature) (" + file.string() + ")";
        return false;
    }
    const std::uint32_t w = ReadBigEndian(head + kSignatureBytes + 8);
    const std::uint32_t h = ReadBigEndian(head + kSignatureBytes + 12);
    if (!SizeWithinLimits(w, h, limits, error)) {
        error += " (" + file.string() + ")";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool Png::Encode(const Image& source, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    // A 2 x 3 picture must hold exactly 24 bytes. libpng goes by width and height alone, so a
    // shorter buffer would be read past its end.
    if (source.width <= 0 || source.height <= 0 ||
        source.rgba.size() !=
            static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) * 4u) {
        error = "png: cannot encode a " + std::to_string(source.width) + " x " +
                std::to_string(source.height) + " image from " +
                std::to_string(source.rgba.size()) + " bytes";
        return false;
    }
    PngImageGuard guard;
    png_image& image = guard.image;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // the first call measures, the second writes
    if (png_image_write_to_memory(&image, nullptr, &size, 0, source.rgba.data(), 0, nullptr) == 0) {
        error = std::string("png: cannot encode: ") + image.message;
        return false;
    }
    out.resize(size);
    // size goes in as the room in out and comes back as the bytes written.
    if (png_image_write_to_memory(&image, out.data(), &size, 0, source.rgba.data(), 0, nullptr) ==
        0) {
        error = std::string("png: cannot encode: ") + image.message;
        out.clear();
        return false;
    }
    out.resize(size);
    return true;
}

bool Png::WriteFile(const std::filesystem::path& file, const Image& image, std::string& error) {
    std::vector<std::uint8_t> bytes;
    // Encoding comes before the file is opened, so a picture that cannot be encoded leaves an
    // existing file as it was.
    if (!Encode(image, bytes, error)) {
        return false;
    }
    std::ofstream of(file, std::ios::binary | std::ios::trunc);
    if (!of || !of.write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()))) {
        error = "png: cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
