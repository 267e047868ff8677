#pragma once
// A picture: RGBA8 pixels and a GL texture made from them the first time
// something draws it, so loading (--check-assets, headless runs) never needs a
// GL context. Rows are stored top to bottom and uploaded as they stand, so
// texture coordinate v = 0 is the picture's top row (as in glTF).
//
// A texture read from an asset file knows its size from the file's header and
// decodes the pixels only when they are needed; once they are uploaded they
// are dropped, and read from the file again should the GL context be lost. A
// picture made at run time (downloaded, or SetPixels) keeps its pixels.
//
//   Texture* t = Resources::Load<Texture>("Sprites/Icons/Coin");   // assets/Sprites/Icons/Coin.png
//   auto picture = Texture::FromPng(downloadedBytes, error);        // run-time pictures

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Resources.h"
#include "engine/image/Png.h"

namespace engine {

class Texture : public Asset {
public:
    enum class FilterMode { Point, Bilinear, Trilinear };
    enum class WrapMode { Clamp, Repeat };

    Texture() = default;
    /// rgba holds width × height × 4 bytes, rows top to bottom; throws
    /// std::invalid_argument when it does not.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    /// Decodes a PNG from outside (a downloaded picture); nullptr and why in error.
    static std::unique_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes, std::string& error,
                                            const Png::Limits& limits);
    static std::unique_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes,
                                            std::string& error);
    /// A picture whose pixels stay in a PNG file until they are needed; throws
    /// AssetError when the file's header is not a PNG's.
    static std::unique_ptr<Texture> FromFile(const std::filesystem::path& file);
    /// A 1 × 1 white texture that lives for the whole process.
    static Texture* White();

    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixels, read from the file first when the texture does not hold them.
    const std::vector<std::uint8_t>& pixels() const;
    /// x from the left, y from the top.
    Color GetPixel(int x, int y) const;
    /// Replaces the picture (kept from now on); the GL texture follows at the next draw.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    /// True when some pixel's alpha is below 255.
    bool hasAlpha() const;
    /// Whether the pixels are in memory now (a file's are not before and after an upload).
    bool holdsPixels() const { return !pixels_.empty(); }
    /// Decodes the file's pixels; throws AssetError when they do not read.
    void CheckWhole() const override;

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode);

    /// The GL texture name, made or refreshed now. Main thread, with a current
    /// GL context (renderers call it while drawing).
    unsigned GlHandle();
    bool hasGlTexture() const { return handle_ != 0; }

private:
    void ReleaseGl();
    /// Reads the file's pixels when they are not held; false (and logged once) when they
    /// do not read, or do not match the size the header gave.
    bool HoldPixels() const;
    bool ReadPixels(std::string& error) const;

    int width_ = 0;
    int height_ = 0;
    std::filesystem::path file_;  // where the pixels come from; empty: they are held for good
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool hasAlpha_ = false;
    mutable bool alphaKnown_ = false;
    mutable bool unreadable_ = false;
    FilterMode filterMode_ = FilterMode::Bilinear;
    WrapMode wrapMode_ = WrapMode::Clamp;
    unsigned handle_ = 0;
    std::uint64_t handleGeneration_ = 0;
    bool pixelsDirty_ = true;
    bool paramsDirty_ = true;
};

}  // namespace engine
