#pragma once
// Fits its UI element into the screen's safe area (a notch, rounded corners)
// once, when it starts: the anchors become the safe area as fractions of the
// canvas, so the element covers exactly the safe area whatever its offsets.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class SafeAreaHelper : public engine::Component {
    VONDREL_CLASS(SafeAreaHelper)
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rectTransform = nullptr;

    void Awake() override;
    void Start() override;
};
