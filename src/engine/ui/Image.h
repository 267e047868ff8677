#pragma once
// A sprite (or a plain colour when it has none) in the element's rectangle:
// stretched, 9-sliced (corners keep their size, edges and middle stretch), or
// filled part way (a progress bar) from the left, right, bottom or top.

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
    VONDREL_CLASS(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    enum class FillOrigin { Start, End };  // left or bottom, right or top

    Sprite* sprite = nullptr;
    Type type = Type::Simple;
    /// Simple images: keep the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;
    /// Sliced images: draw the middle part.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;

    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
    void Populate(UiDrawList& list, const UiFrame& frame, const Color& color) override;

private:
    void PopulateSliced(UiDrawList& list, const UiFrame& frame, const Color& color);
};

}  // namespace engine
