#pragma once
// A picture for Image: a texture (or part of one) and, for 9-slicing, the
// borders that keep their size while the middle stretches. Sprite assets are
// PNG files: Resources::Load<Sprite>("Sprites/UI/btn_green") reads
// assets/Sprites/UI/btn_green.png and, when it exists, the sidecar
// assets/Sprites/UI/btn_green.slice.json, {"border": [left, bottom, right, top]}
// in pixels. One pixel is one canvas unit.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

#include "engine/core/Resources.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

class Sprite : public Asset {
public:
    Texture* texture = nullptr;
    /// The part of the texture, in pixels from its top-left corner.
    Rect rect;
    /// Left, bottom, right, top, in pixels.
    glm::vec4 border{0.0f};
    float pixelsPerUnit = 1.0f;

    /// A sprite over a whole texture made at run time (a downloaded picture);
    /// with owned, the sprite keeps the texture alive.
    static std::unique_ptr<Sprite> Create(Texture* texture, std::unique_ptr<Texture> owned = {});
    /// Reads a .slice.json sidecar. Throws AssetError.
    static glm::vec4 ParseBorder(std::string_view json, glm::vec2 pictureSize,
                                 std::string_view description);

    /// Native size in canvas units.
    glm::vec2 size() const { return rect.size / pixelsPerUnit; }
    bool hasBorder() const { return border != glm::vec4(0.0f); }
    /// Texture coordinates of the sprite's top-left and bottom-right corners.
    glm::vec2 uvMin() const;
    glm::vec2 uvMax() const;

    /// The picture's pixels, for --check-assets.
    void CheckWhole() const override;

    ~Sprite() override;

private:
    std::unique_ptr<Texture> owned_;
};

}  // namespace engine
