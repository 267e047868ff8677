#pragma once
// The pieces the stand-ins' own screens are made of (the advert, the sign-in
// prompt, the achievements list): a canvas of its own that survives scene loads
// with a backdrop over the whole window and the 750 × 1334 reference frame, and
// boxes and labels placed by their lower-left corner. None of them takes the
// pointer: the stand-ins capture Input while their screens are up.

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace platform {

class OverlayWidgets {
public:
    struct Canvas {
        engine::GameObject* root;
        /// The reference frame, where everything else stands.
        engine::GameObject* frame;
    };

    static Canvas MakeCanvas(const char* name, int sortingOrder, engine::Color backdrop);
    /// An element with its lower-left corner at min inside its parent's rectangle.
    static engine::RectTransform* Place(engine::GameObject* object, glm::vec2 min, glm::vec2 size);
    static engine::Image* MakeBox(engine::GameObject* parent, const char* name, glm::vec2 min,
                                  glm::vec2 size, engine::Color color);
    /// A label that shrinks to fit down to half its font size.
    static engine::Text* MakeText(engine::GameObject* parent, const char* name, glm::vec2 min,
                                  glm::vec2 size, int fontSize, engine::Color color,
                                  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
};

}  // namespace platform
