/*
 * Builds sprites from PNG files and turns their pixel rectangles into texture coordinates. The
 * registered loader fetches the texture under the same path, has Create cover the whole picture
 * with it, then adds the border from a sidecar if one exists. A bad picture or sidecar ends the
 * load with an AssetError. The uv getters compute from rect on each call, so a later change to
 * rect shows at once.
 */
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

const bool spriteLoaderRegistered = [] {
    Resources::RegisterLoader<Sprite>(
        {".png"},
        [](const std::filesystem::path& file, std::string_view path) -> std::unique_ptr<Asset> {
            Texture* texture = Resources::Load<Texture>(path);
            if (texture == nullptr) {
                throw AssetError("sprite " + std::string(path) + ": the picture " + file.string() +
                                 " does not load");
            }
            auto sprite = Sprite::Create(texture);
            std::filesystem::path sidecar = file;
            sidecar.replace_extension(".slice.json");
            // With an error code, a failed lookup counts as no sidecar instead of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(sidecar, ec)) {
                // Create must have run first: the border is checked against the rect size it set.
                sprite->border = Sprite::ParseBorder(Resources::ReadFile(sidecar),
                                                     sprite->rect.size, sidecar.string());
            }
            return sprite;
        });
    return true;
}();

}  // namespace

// Defined here, where Texture is a complete type, because destroying owned_ needs it.
Sprite::~Sprite() = default;

void Sprite::CheckWhole() const {
    if (texture != nullptr) {
        texture->CheckWhole();
    }
}

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, std::unique_ptr<Texture> owned) {
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = texture;
    sprite->owned_ = std::move(owned);
    // A null texture is accepted and leaves rect at its default.
    if (texture != nullptr) {
        sprite->rect = Rect({0.0f, 0.0f}, glm::vec2(static_cast<float>(texture->width()),
                                                    static_cast<float>(texture->height())));
    }
    return sprite;
}

glm::vec4 Sprite::ParseBorder(std::string_view json, glm::vec2 pictureSize,
                              std::string_view description) {
    const std::string where(description);
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object and so fails the next check.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object() || !doc.contains("border")) {
        throw AssetError(where + ": expects {\"border\": [left, bottom, right, top]}");
    }
    const nlohmann::json& b = doc["border"];
    if (!b.is_array() || b.size() != 4) {
        throw AssetError(where + ": border must be [left, bottom, right, top], got " + b.dump());
    }
    glm::vec4 border;
    for (int i = 0; i < 4; ++i) {
        const nlohmann::json& v = b[static_cast<size_t>(i)];
        if (!v.is_number() || v.get<float>() < 0.0f) {
            throw AssetError(where + ": border values are pixels (0 or more), got " + b.dump());
        }
        border[i] = v.get<float>();
    }
    // Opposite borders may meet but not overlap: in a picture 64 wide, left 40 and right 24 pass,
    // while 40 and 25 throw.
    if (border.x + border.z > pictureSize.x || border.y + border.w > pictureSize.y) {
        throw AssetError(where + ": border " + b.dump() + " is larger than the picture (" +
                         std::to_string(static_cast<int>(pictureSize.x)) + " x " +
                         std::to_string(static_cast<int>(pictureSize.y)) + ")");
    }
    return border;
}

// For example, rect.min (32, 16) in a 128 x 64 texture gives (0.25, 0.25). A missing or empty
// texture gives 0 here and 1 in uvMax, which avoids dividing by zero.
glm::vec2 Sprite::uvMin() const {
    if (texture == nullptr || texture->width() == 0 || texture->height() == 0) {
        return glm::vec2(0.0f);
    }
    return rect.min /
           glm::vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
}

glm::vec2 Sprite::uvMax() const {
    if (texture == nullptr || texture->width() == 0 || texture->height() == 0) {
        return glm::vec2(1.0f);
    }
    return rect.max() /
           glm::vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
}

}  // namespace engine
