#pragma once
// A picture: RGBA8 pixels kept on the CPU and a GL texture made from them the
// first time something draws it, so loading (--check-assets, headless runs)
// never needs a GL context. Rows are stored top to bottom and uploaded as they
// stand, so texture coordinate v = 0 is the picture's top row (as in glTF).
//
//   Texture* t = Resources::Load<Texture>("Sprites/Icons/Coin");   // assets/Sprites/Icons/Coin.png
//   auto picture = Texture::FromPng(downloadedBytes, error);        // run-time pictures

#include <cstdint>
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
    /// A 1 × 1 white texture that lives for the whole process.
    static Texture* White();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// x from the left, y from the top.
    Color GetPixel(int x, int y) const;
    /// Replaces the picture; the GL texture follows at the next draw.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    /// True when some pixel's alpha is below 255.
    bool hasAlpha() const { return hasAlpha_; }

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

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool hasAlpha_ = false;
    FilterMode filterMode_ = FilterMode::Bilinear;
    WrapMode wrapMode_ = WrapMode::Clamp;
    unsigned handle_ = 0;
    std::uint64_t handleGeneration_ = 0;
    bool pixelsDirty_ = true;
    bool paramsDirty_ = true;
};

}  // namespace engine
