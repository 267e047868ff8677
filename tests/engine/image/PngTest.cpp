/*
 * Checks that PNG encoding and decoding give back the same pixels, in memory and through a file,
 * and that bad input is refused with a telling message. A computed gradient supplies the pixels,
 * and its encoded bytes are also the raw material for the damaged files: cut short, overwritten,
 * or given a false header. Each refusal is matched against a piece of the error text, which shows
 * which check stopped it.
 */
#include "engine/image/Png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace {

using engine::Png;

// Fills the pixels row by row, four bytes each, with every channel varying, alpha included, so
// that swapped channels or lost alpha show up. Pixel (2, 1) is 74, 53, 33, 241; larger products
// wrap at 256.
Png::Image Gradient(int w, int h) {
    Png::Image image{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.rgba.push_back(static_cast<std::uint8_t>(x * 37));
            image.rgba.push_back(static_cast<std::uint8_t>(y * 53));
            image.rgba.push_back(static_cast<std::uint8_t>((x + y) * 11));
            image.rgba.push_back(static_cast<std::uint8_t>(255 - x * 7));
        }
    }
    return image;
}

std::vector<std::uint8_t> Encoded(const Png::Image& image) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
    // that returns a value; after a failure the caller still gets whatever bytes there are.
    EXPECT_TRUE(Png::Encode(image, bytes, error)) << error;
    return bytes;
}

// Overwrites four existing bytes, highest first, as PNG stores its integers: 1000000 becomes 00 0F
// 42 40. The vector must already reach at + 4.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    bytes[at] = static_cast<std::uint8_t>(v >> 24);
    bytes[at + 1] = static_cast<std::uint8_t>(v >> 16);
    bytes[at + 2] = static_cast<std::uint8_t>(v >> 8);
    bytes[at + 3] = static_cast<std::uint8_t>(v);
}

// rewrites the IHDR's size and fixes its CRC, so only our limits stand in the way
std::vector<std::uint8_t> WithHeaderSize(std::vector<std::uint8_t> bytes, std::uint32_t w,
                                         std::uint32_t h) {
    // signature (8), length (4), "IHDR" (4), then width and height
    PutBigEndian(bytes, 16, w);
    PutBigEndian(bytes, 20, h);
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12,
    // which puts the CRC itself at 29.
    const auto crc = static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17));
    PutBigEndian(bytes, 29, crc);
    return bytes;
}

TEST(PngTest, EncodeThenDecodeGivesTheSamePixels) {
    // The sizes that are not square would expose a swap of width and height.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {7, 3}, {64, 33}}) {
        const Png::Image source = Gradient(w, h);
        Png::Image decoded;
        std::string error;
        ASSERT_TRUE(Png::Decode(Encoded(source), decoded, error)) << error;
        EXPECT_EQ(decoded.width, w);
        EXPECT_EQ(decoded.height, h);
        EXPECT_EQ(decoded.rgba, source.rgba) << w << " x " << h;
    }
}

TEST(PngTest, EncodeRefusesPixelsThatDoNotMatchTheSize) {
    // 4 x 4 pixels need 64 bytes, and this has 10.
    Png::Image bad{4, 4, std::vector<std::uint8_t>(10)};
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(Png::Encode(bad, out, error));
    EXPECT_NE(error.find("4 x 4"), std::string::npos) << error;
}

TEST(PngTest, HostileInputIsRefusedWithAReason) {
    const std::vector<std::uint8_t> good = Encoded(Gradient(16, 16));
    std::vector<std::uint8_t> corrupt = good;
    // Starts past the signature, the header chunk (33 bytes) and the next chunk's length and type,
    // and stops before the closing chunk, so the file's outline stays intact and only the contents
    // are wrong.
    for (std::size_t i = 40; i < corrupt.size() - 20; ++i) {
        corrupt[i] ^= 0x5a;
    }
    std::vector<std::uint8_t> garbage(500);
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        // A fixed formula gives the same garbage on every run; its first byte is 0, so it cannot
        // pass for a PNG signature.
        garbage[i] = static_cast<std::uint8_t>(i * 7919u);
    }
    std::vector<std::uint8_t> signatureOnly(good.begin(), good.begin() + 8);
    std::vector<std::uint8_t> garbageAfterSignature = signatureOnly;
    garbageAfterSignature.insert(garbageAfterSignature.end(), garbage.begin(), garbage.end());

    // a chunk declaring a gigabyte after the header, with a few bytes of it or
    // none (libpng would allocate the gigabyte)
    std::vector<std::uint8_t> hugeChunkHeader(good.begin(), good.begin() + 33);
    // The length 0x40000011 is 1073741841, the number the refusal has to quote.
    hugeChunkHeader.insert(hugeChunkHeader.end(), {0x40, 0x00, 0x00, 0x11, 'i', 'T', 'X', 't'});
    std::vector<std::uint8_t> hugeChunk = hugeChunkHeader;
    hugeChunk.insert(hugeChunk.end(), {0x78, 0x9c, 0x63, 0x6a, 0x00, 0xb2});

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Png::Limits limits;
        const char* reason;
    };
    // The image is 16 x 16, so the "too wide" and "too tall" cases each break one limit while the
    // other, 64, leaves room.
    const std::vector<Case> cases = {
        {"empty", {}, {}, "signature"},
        {"garbage", garbage, {}, "signature"},
        {"signature only", signatureOnly, {}, "png:"},
        {"garbage after the signature", garbageAfterSignature, {}, "png:"},
        {"truncated in the header", {good.begin(), good.begin() + 20}, {}, "png:"},
        {"truncated in the pixels", {good.begin(), good.begin() + good.size() / 2}, {}, "png:"},
        {"corrupt pixel data", corrupt, {}, "png:"},
        {"a million pixels square", WithHeaderSize(good, 1000000, 1000000), {}, "over the limit"},
        {"too wide", good, {.maxWidth = 8, .maxHeight = 64}, "over the limit"},
        {"too tall", good, {.maxWidth = 64, .maxHeight = 8}, "over the limit"},
        {"too many bytes", good, {.maxBytes = 20}, "over the limit"},
        {"zero width", WithHeaderSize(good, 0, 16), {}, "png:"},
        {"a chunk longer than the file", hugeChunk, {}, "declares 1073741841 bytes"},
        {"a chunk header at the end", hugeChunkHeader, {}, "declares 1073741841 bytes"},
    };
    for (const Case& c : cases) {
        Png::Image out;
        // A leftover width shows that a refused decode clears the result instead of leaving it
        // untouched.
        out.width = 99;
        std::string error;
        EXPECT_FALSE(Png::Decode(c.bytes, out, error, c.limits)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out.width, 0) << c.what;
        EXPECT_TRUE(out.rgba.empty()) << c.what;
    }
}

TEST(PngTest, FilesRoundTripAndAMissingFileIsAnError) {
    // The process id in the name keeps test processes running at the same time off each other's
    // file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("png_test_" + std::to_string(::getpid()) + ".png");
    const Png::Image source = Gradient(5, 9);
    std::string error;
    ASSERT_TRUE(Png::WriteFile(file, source, error)) << error;
    Png::Image read;
    ASSERT_TRUE(Png::ReadFile(file, read, error)) << error;
    EXPECT_EQ(read.rgba, source.rgba);
    std::filesystem::remove(file);
    // The image still holds the earlier pixels here; the read must fail all the same and name the
    // path.
    EXPECT_FALSE(Png::ReadFile(file, read, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

}  // namespace
