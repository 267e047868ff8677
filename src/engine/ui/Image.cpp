/*
 * Turns an image into textured rectangles in a draw list. Populate takes one of three routes: a
 * sliced sprite with borders goes to PopulateSliced for up to nine cells, a filled image has its
 * rectangle and uvs cut by the same fraction, and the rest draw as one rectangle, fitted to the
 * sprite's shape when preserveAspect is on. Without a sprite the uvs run from 0 to 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/EnumField.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"

VONDREL_ENUM_FIELD(engine::Image::Type, {"Simple", "Sliced", "Filled"})
VONDREL_ENUM_FIELD(engine::Image::FillMethod, {"Horizontal", "Vertical"})
VONDREL_ENUM_FIELD(engine::Image::FillOrigin, {"Start", "End"})

namespace engine {

VONDREL_REGISTER(Image) {
    cls.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount);
}

void Image::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (sprite == nullptr || r == nullptr) {
        return;
    }
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size().x);
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size().y);
}

void Image::Populate(UiDrawList& list, const UiFrame& frame, const Color& color) {
    const UiTextureRef texture = UiTextureRef::Of(sprite != nullptr ? sprite->texture : nullptr);
    glm::vec2 uvMin = sprite != nullptr ? sprite->uvMin() : glm::vec2(0.0f);
    glm::vec2 uvMax = sprite != nullptr ? sprite->uvMax() : glm::vec2(1.0f);
    Rect local = frame.rect;
    // A sliced image without a sprite or borders falls through and draws as a single rectangle.
    // PopulateSliced uses sprite without a check of its own and relies on this test.
    if (type == Type::Sliced && sprite != nullptr && sprite->hasBorder()) {
        PopulateSliced(list, frame, color);
        return;
    }
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) {
            return;
        }
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        const float full = local.size[axis];
        const float uvSpan = uvMax[axis] - uvMin[axis];
        // texture v runs down, so a vertical fill from the bottom starts at uvMax.y
        const bool fromLow = fillOrigin == FillOrigin::Start;
        // Cutting the uvs along with the size uncovers the picture instead of squeezing it. With a
        // width of 200, uvs from 0 to 1 and a fill of 0.25, Start draws the first 50 units with u
        // from 0 to 0.25.
        if (fromLow) {
            local.size[axis] = full * f;
            if (axis == 0) {
                uvMax.x = uvMin.x + uvSpan * f;
            } else {
                uvMin.y = uvMax.y - uvSpan * f;
            }
        } else {
            // For the same image End moves the left edge by 150 and draws 50 units with u from
            // 0.75 to 1.
            local.min[axis] += full * (1.0f - f);
            local.size[axis] = full * f;
            if (axis == 0) {
                uvMin.x = uvMax.x - uvSpan * f;
            } else {
                uvMax.y = uvMin.y + uvSpan * f;
            }
        }
    } else if (preserveAspect && sprite != nullptr && sprite->size().x > 0.0f &&
               sprite->size().y > 0.0f) {
        const float aspect = sprite->size().x / sprite->size().y;
        glm::vec2 size = local.size;
        // A 200 × 100 sprite has aspect 2. In a 300 × 100 rectangle the ratio is 3, so the width
        // drops to 200; in a 100 × 100 one it is 1, so the height drops to 50. The lower bound
        // avoids dividing by a zero height.
        if (size.x / std::max(size.y, 1e-6f) > aspect) {
            size.x = size.y * aspect;
        } else {
            size.y = size.x / aspect;
        }
        local = Rect(local.center() - size * 0.5f, size);
    }
    list.AddRect(texture, frame, local, uvMin, uvMax, color);
}

void Image::PopulateSliced(UiDrawList& list, const UiFrame& frame, const Color& color) {
    const UiTextureRef texture = UiTextureRef::Of(sprite->texture);
    const glm::vec2 uvMin = sprite->uvMin();
    const glm::vec2 uvMax = sprite->uvMax();
    const glm::vec2 pixels = sprite->rect.size;
    const Rect r = frame.rect;
    // borders in canvas units, shrunk together when the rectangle is smaller than both
    glm::vec4 b = sprite->border / sprite->pixelsPerUnit;
    // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, so they meet without
    // overlapping and leave no middle column.
    const float sx = b.x + b.z > r.size.x ? r.size.x / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.size.y ? r.size.y / (b.y + b.w) : 1.0f;
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    const float xs[4] = {r.min.x, r.min.x + b.x, r.max().x - b.z, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + b.y, r.max().y - b.w, r.max().y};
    const glm::vec2 uvSpan = uvMax - uvMin;
    // The uv cuts use the border in sprite pixels, not the shrunk one, so a squeezed corner still
    // shows its whole picture. A border of 10 on a sprite 100 pixels wide cuts at a tenth of the
    // uv span.
    const float us[4] = {uvMin.x, uvMin.x + uvSpan.x * sprite->border.x / pixels.x,
                         uvMax.x - uvSpan.x * sprite->border.z / pixels.x, uvMax.x};
    // v runs down: the bottom edge of the rectangle is uvMax.y
    const float vs[4] = {uvMax.y, uvMax.y - uvSpan.y * sprite->border.y / pixels.y,
                         uvMin.y + uvSpan.y * sprite->border.w / pixels.y, uvMin.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) {
                continue;
            }
            // A side without a border gives cells of no width or height, which are skipped.
            if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) {
                continue;
            }
            const Rect cell = Rect::FromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
            // vs falls as the rows go up, so the smaller v of a cell is at row + 1.
            list.AddRect(texture, frame, cell, {us[col], vs[row + 1]}, {us[col + 1], vs[row]},
                         color);
        }
    }
}

}  // namespace engine
