#pragma once
// A texture drawn whole (or a part of it, uvRect) in the element's rectangle:
// pictures made at run time, such as downloaded banners.

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

class RawImage : public Graphic {
    VONDREL_CLASS(RawImage)
public:
    Texture* texture = nullptr;
    /// The part of the texture drawn, in texture coordinates from its top-left corner.
    Rect uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};

    void SetNativeSize();
    void Populate(UiDrawList& list, const UiFrame& frame, const Color& color) override;
};

}  // namespace engine
