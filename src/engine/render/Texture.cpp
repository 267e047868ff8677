/*
 * Keeps RGBA8 pictures in memory and turns them into GL textures late. Pixels come either from the
 * caller, through SetPixels, or from a PNG file whose size is read at once and whose pixels wait
 * for HoldPixels. GlHandle joins the two sides: it makes the GL name, uploads what the dirty flags
 * ask for, and then drops pixels that a file can give again. The setters just raise those flags,
 * so they need no GL context. A non-empty file_ means the pixels can be read again; with an empty
 * one, pixels_ is the sole copy.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/core/Debug.h"

#include "engine/core/LoadContext.h"
#include "engine/render/GlContext.h"

namespace engine {
namespace {

// Alpha is the fourth byte of each pixel, so the scan visits indices 3, 7, 11 and so on, and stops
// at the first that is not 255. An empty picture counts as opaque.
bool AnyTransparent(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            return true;
        }
    }
    return false;
}

// Runs during static initialisation; the constant exists just so that its initialiser registers
// the loader.
const bool loaderRegistered = [] {
    Resources::RegisterLoader<Texture>(
        {".png"},
        [](const std::filesystem::path& file, std::string_view) -> std::unique_ptr<Asset> {
            return Texture::FromFile(file);
        });
    return true;
}();

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba) {
    SetPixels(width, height, std::move(rgba));
}

Texture::~Texture() {
    ReleaseGl();
}

std::unique_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, std::string& error,
                                          const Png::Limits& limits) {
    Png::Image image;
    // A failed decode leaves through nullptr, with the reason already put in error by the decoder,
    // so no half-made texture gets out.
    if (!Png::Decode(bytes, image, error, limits)) {
        return nullptr;
    }
    return std::make_unique<Texture>(image.width, image.height, std::move(image.rgba));
}

std::unique_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, std::string& error) {
    return FromPng(bytes, error, Png::Limits{});
}

std::unique_ptr<Texture> Texture::FromFile(const std::filesystem::path& file) {
    auto texture = std::make_unique<Texture>();
    std::string error;
    // The header alone gives the size, so width() and height() work without decoding. ReadPixels
    // later holds the file to these numbers.
    if (!Png::ReadFileSize(file, texture->width_, texture->height_, error)) {
        throw AssetError(error);
    }
    texture->file_ = file;
    return texture;
}

// Leaves pixels_ untouched on failure and neither logs nor sets unreadable_: HoldPixels reports a
// failure once, while CheckWhole throws it.
bool Texture::ReadPixels(std::string& error) const {
    Png::Image image;
    if (!Png::ReadFile(file_, image, error)) {
        return false;
    }
    // The file may have been replaced since its header was read. GetPixel and the upload index
    // pixels_ by width_ and height_, so a picture of another size has to be refused here.
    if (image.width != width_ || image.height != height_) {
        error = "texture: " + file_.string() + " is now " + std::to_string(image.width) + " x " +
                std::to_string(image.height) + " pixels, not the " + std::to_string(width_) +
                " x " + std::to_string(height_) + " it was loaded as";
        return false;
    }
    pixels_ = std::move(image.rgba);
    return true;
}

bool Texture::HoldPixels() const {
    // Three cases need no read: pixels already held, no file to read, or an earlier read that
    // failed. Without unreadable_, a broken file would be decoded and logged again at each
    // request.
    if (!pixels_.empty() || file_.empty() || unreadable_) {
        return !pixels_.empty();
    }
    if (std::string error; !ReadPixels(error)) {
        Debug::LogError(error + "; the picture draws as nothing");
        unreadable_ = true;
        return false;
    }
    return true;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    HoldPixels();
    return pixels_;
}

bool Texture::hasAlpha() const {
    // The answer is cached because the pixels may be dropped after an upload; asking again then
    // costs no second decode. When the pixels cannot be read, it stays unknown and false is
    // returned.
    if (!alphaKnown_ && HoldPixels()) {
        hasAlpha_ = AnyTransparent(pixels_);
        alphaKnown_ = true;
    }
    return hasAlpha_;
}

// Ignores unreadable_, so a file that failed before is tried again. On success the decoded pixels
// stay held for the upload.
void Texture::CheckWhole() const {
    if (std::string error; !file_.empty() && pixels_.empty() && !ReadPixels(error)) {
        throw AssetError(error);
    }
}

Texture* Texture::White() {
    static Texture white(1, 1, {255, 255, 255, 255});
    return &white;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !HoldPixels()) {
        return Color::Clear();
    }
    // Rows run top to bottom, four bytes a pixel: in a picture 4 wide, x = 1, y = 2 starts at byte
    // (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4u;
    return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Checked before anything is assigned, so a throw leaves the old picture whole. A 2 x 3
    // picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        throw std::invalid_argument("texture: " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels need " +
                                    std::to_string(static_cast<long long>(width) * height * 4) +
                                    " bytes, got " + std::to_string(rgba.size()));
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    file_.clear();  // no longer the file's picture: these pixels are the only copy
    unreadable_ = false;
    hasAlpha_ = AnyTransparent(pixels_);
    alphaKnown_ = true;
    pixelsDirty_ = true;
}

// Going to Trilinear uploads again, which for a file's picture may mean decoding it again. Leaving
// it changes parameters alone, since the other filters do not sample the mipmaps.
void Texture::SetFilterMode(FilterMode mode) {
    if (mode != filterMode_) {
        // mipmaps appear or go with trilinear filtering
        pixelsDirty_ = pixelsDirty_ || mode == FilterMode::Trilinear;
        filterMode_ = mode;
        paramsDirty_ = true;
    }
}

void Texture::SetWrapMode(WrapMode mode) {
    if (mode != wrapMode_) {
        wrapMode_ = mode;
        paramsDirty_ = true;
    }
}

// Binds the texture only when there is something to upload or set, so callers must bind the
// returned name themselves. Returns 0 when no context is alive.
unsigned Texture::GlHandle() {
    if (!GlContext::isAlive()) {
        return 0;
    }
    if (handle_ != 0 && handleGeneration_ != GlContext::generation()) {
        handle_ = 0;  // made under a context that is gone
    }
    // A new name has neither pixels nor parameters, so both flags go up even if the previous
    // context had received them.
    if (handle_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        handle_ = name;
        handleGeneration_ = GlContext::generation();
        pixelsDirty_ = true;
        paramsDirty_ = true;
    }
    if (!pixelsDirty_ && !paramsDirty_) {
        return handle_;
    }
    glBindTexture(GL_TEXTURE_2D, handle_);
    if (pixelsDirty_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (HoldPixels()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels_.data());
        } else {
            // a file that no longer reads: one clear pixel, so the picture draws as nothing
            const std::uint8_t clear[4] = {0, 0, 0, 0};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
        }
        // The trilinear minifying filter needs a full mipmap chain; without one GL treats the
        // texture as incomplete.
        if (filterMode_ == FilterMode::Trilinear) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        if (!file_.empty()) {
            // the GL texture holds the picture now; a new context reads the file again
            std::vector<std::uint8_t>().swap(pixels_);
        }
        pixelsDirty_ = false;
    }
    if (paramsDirty_) {
        // Magnifying has no mipmap filters in GL, so Bilinear and Trilinear share GL_LINEAR here
        // and differ in the minifying filter.
        const GLint mag = filterMode_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint min = filterMode_ == FilterMode::Point      ? GL_NEAREST
                          : filterMode_ == FilterMode::Bilinear ? GL_LINEAR
                                                                : GL_LINEAR_MIPMAP_LINEAR;
        const GLint wrap = wrapMode_ == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        paramsDirty_ = false;
    }
    return handle_;
}

void Texture::ReleaseGl() {
    // A name from an earlier context must not be deleted: the current one may have given the same
    // number to another texture.
    if (handle_ != 0 && GlContext::isAlive() && handleGeneration_ == GlContext::generation()) {
        const GLuint name = handle_;
        glDeleteTextures(1, &name);
    }
    handle_ = 0;
}

}  // namespace engine
