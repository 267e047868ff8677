/*
 * Holds a list of pictures and puts the chosen one on the image of the same object, leaving
 * everything as it was when the index is out of range.
 */
#include "app/SpriteChangeController.h"

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

VONDREL_REGISTER(SpriteChangeController) {
    cls.Field("_sprite", &SpriteChangeController::_sprite)
        .Field("_spriteIndex", &SpriteChangeController::_spriteIndex);
}

void SpriteChangeController::SetSprite(int index, bool isSetNativeSize) {
    if (index < 0 || index >= static_cast<int>(_sprite.size())) {
        engine::Debug::LogWarning("SpriteChangeController " + gameObject()->transform()->path() +
                                  ": no picture " + std::to_string(index));
        return;
    }
    // The index is stored before the image lookup, so it changes even without an image.
    _spriteIndex = index;
    if (auto* image = GetComponent<engine::Image>()) {
        image->sprite = _sprite[static_cast<size_t>(index)];
        if (isSetNativeSize) {
            image->SetNativeSize();
        }
    }
}
