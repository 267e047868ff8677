#pragma once
// Swaps the picture of the image on its object among a list set up in the scene.

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

class SpriteChangeController : public engine::Component {
    VONDREL_CLASS(SpriteChangeController)
    std::vector<engine::Sprite*> _sprite;
    int _spriteIndex = 0;

    /// Shows _sprite[index]; with isSetNativeSize the image takes the picture's own size.
    void SetSprite(int index, bool isSetNativeSize);
};
