/*
 * Keeps a picture's pixels on the CPU and mirrors them into a GL texture on demand. Setters change
 * CPU state and raise dirty flags; GlHandle does the uploading and redoes just the part whose flag
 * is set. The GL name is tied to the context generation it was made under, so after a context
 * change the texture is rebuilt from the kept pixels. Files come in through the registered loader
 * and in-memory PNGs through FromPng, and both end in SetPixels, which checks the size.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/core/LoadContext.h"
#include "engine/render/GlContext.h"

namespace engine {
namespace {

// Starts at byte 3 and steps by 4, so it reads the alpha byte of each pixel and stops at the first
// that is not 255.
bool AnyTransparent(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            return true;
        }
    }
    return false;
}

const bool loaderRegistered = [] {
    Resources::RegisterLoader<Texture>(
        {".png"},
        [](const std::filesystem::path& file, std::string_view) -> std::unique_ptr<Asset> {
            Png::Image image;
            std::string error;
            // A failed file load throws, whereas FromPng reports the same kind of failure with
            // nullptr and a message.
            if (!Png::ReadFile(file, image, error)) {
                throw AssetError(error);
            }
            return std::make_unique<Texture>(image.width, image.height, std::move(image.rgba));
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
    if (!Png::Decode(bytes, image, error, limits)) {
        return nullptr;
    }
    return std::make_unique<Texture>(image.width, image.height, std::move(image.rgba));
}

std::unique_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, std::string& error) {
    return FromPng(bytes, error, Png::Limits{});
}

Texture* Texture::White() {
    static Texture white(1, 1, {255, 255, 255, 255});
    return &white;
}

Color Texture::GetPixel(int x, int y) const {
    // Outside the picture the answer is Color::Clear(), whatever the wrap mode, which affects GL
    // sampling only.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    // In a picture 4 pixels wide, x = 1, y = 2 starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4u;
    return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Checked before any member changes, so a throw leaves the old picture in place. A 2 x 3
    // picture needs exactly 24 bytes. The factors are widened before multiplying, because the
    // product of two ints could overflow.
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
    hasAlpha_ = AnyTransparent(pixels_);
    pixelsDirty_ = true;
}

// Switching to trilinear also marks the pixels dirty, because GlHandle builds mipmaps only as part
// of an upload and the trilinear filter needs them. Switching away needs new parameters only, as
// the other filters ignore mipmaps.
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

unsigned Texture::GlHandle() {
    // Without a context the dirty flags stay set, so the first call that has one does the upload.
    if (!GlContext::isAlive()) {
        return 0;
    }
    if (handle_ != 0 && handleGeneration_ != GlContext::generation()) {
        handle_ = 0;  // made under a context that is gone
    }
    if (handle_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        handle_ = name;
        handleGeneration_ = GlContext::generation();
        // A new name has neither pixels nor parameters, so both parts must be sent even if they
        // were up to date under the old name.
        pixelsDirty_ = true;
        paramsDirty_ = true;
    }
    // Nothing is bound on this path, while a refresh leaves the texture bound to the active unit.
    // Callers therefore have to bind the returned name themselves.
    if (!pixelsDirty_ && !paramsDirty_) {
        return handle_;
    }
    glBindTexture(GL_TEXTURE_2D, handle_);
    if (pixelsDirty_) {
        // The rows are stored without padding, and this setting is global GL state that other code
        // may have changed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels_.data());
        if (filterMode_ == FilterMode::Trilinear) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        pixelsDirty_ = false;
    }
    if (paramsDirty_) {
        // Magnification has no mipmap variants, so trilinear uses plain GL_LINEAR here.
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
    // Deletes the name only in the context generation that made it; under a newer context the same
    // number could belong to another texture.
    if (handle_ != 0 && GlContext::isAlive() && handleGeneration_ == GlContext::generation()) {
        const GLuint name = handle_;
        glDeleteTextures(1, &name);
    }
    handle_ = 0;
}

}  // namespace engine
