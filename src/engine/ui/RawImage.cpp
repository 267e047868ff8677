/*
 * Draws a texture, or the uvRect part of it, as one rectangle in the given colour, and can resize
 * the element to that part's pixel size.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

VONDREL_REGISTER(RawImage) {
    cls.Base<Graphic>().Field("texture", &RawImage::texture);
}

void RawImage::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (texture == nullptr || r == nullptr) {
        return;
    }
    // uvRect holds fractions, so a texture 512 pixels wide with uvRect.size.x at 0.5 makes the
    // element 256 canvas units wide.
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                 static_cast<float>(texture->width()) * uvRect.size.x);
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                 static_cast<float>(texture->height()) * uvRect.size.y);
}

void RawImage::Populate(UiDrawList& list, const UiFrame& frame, const Color& color) {
    list.AddRect(UiTextureRef::Of(texture), frame, frame.rect, uvRect.min, uvRect.max(), color);
}

}  // namespace engine
