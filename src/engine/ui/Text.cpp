/*
 * Lays out a label and turns its glyphs into quads. The public fields are copied into settings_, a
 * layout places the glyphs, and Populate looks each one up in the atlas at a whole pixel size and
 * scales it back to canvas units. Measuring goes through measure_, so it leaves the drawn layout
 * in layout_ alone. Both share settings_, which the next call to Settings overwrites.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Screen.h"
#include "engine/render/EnumField.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

VONDREL_ENUM_FIELD(engine::TextAnchor,
                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"})
VONDREL_ENUM_FIELD(engine::Text::HorizontalWrapMode, {"Wrap", "Overflow"})
VONDREL_ENUM_FIELD(engine::Text::VerticalWrapMode, {"Truncate", "Overflow"})

namespace engine {
namespace {

glm::vec2 SnapToPixel(const UiFrame& frame, glm::vec2 local) {
    const glm::vec2 pixel = glm::round(Screen::CanvasToScreen(frame.LocalToCanvas(local)));
    return frame.CanvasToLocal(Screen::ScreenToCanvas(pixel));
}

}  // namespace

VONDREL_REGISTER(Text) {
    cls.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Field("language", &Text::language)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
}

// Rewrites these fields on every call, so what preferredWidth and preferredHeight override through
// the returned reference does not leak into the next layout.
TextSettings& Text::Settings(glm::vec2 size) {
    TextSettings& s = settings_;
    s.font = font;
    s.text = text;
    s.language = language;
    s.fontSize = static_cast<float>(fontSize);
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.size = size;
    return s;
}

const TextLayoutResult& Text::Layout() {
    return layout_.Update(Settings(RectTransform::FrameOf(gameObject()).rect.size));
}

float Text::preferredWidth() {
    // The huge box stands for no limit. Best fit is off so that fontSize, not the box, sets the
    // size.
    TextSettings& s = Settings({1e6f, 1e6f});
    s.wrap = false;
    s.bestFit = false;
    return measure_.Update(s).extent.x;
}

float Text::preferredHeight() {
    // The real width is kept because wrapping at it decides the number of lines; truncation is off
    // so that lines below the rectangle count too.
    TextSettings& s = Settings({RectTransform::FrameOf(gameObject()).rect.size.x, 1e6f});
    s.bestFit = false;
    s.truncate = false;
    return measure_.Update(s).extent.y;
}

// At a canvas scale of 1.3, 14 units give 18.2, so 18 pixels. The minimum of 1 keeps the division
// in Populate valid.
int Text::PixelSize(float layoutSize) {
    // glyphs are rendered for the window's pixels; a tweened scale only stretches them
    return std::max(1, static_cast<int>(std::lround(layoutSize * Screen::canvasScale())));
}

int Text::OutlinePixels() const {
    if (!outline || outlineWidth <= 0.0f || outlineColor.a <= 0.0f) {
        return 0;
    }
    // A thin outline still gets one pixel: width 0.4 at scale 1 rounds to 0, which would mean no
    // outline.
    return std::max(1, static_cast<int>(std::lround(outlineWidth * Screen::canvasScale())));
}

// Leaves layout_ holding these characters until Layout or Populate next updates it with the
// label's own text.
void Text::PrepareGlyphs(std::string_view characters) {
    TextSettings s = Settings(RectTransform::FrameOf(gameObject()).rect.size);
    s.fontSize = Layout().fontSize;  // the size the label's own text is drawn at
    s.text.assign(characters);
    // Fitting these few characters afresh could pick another size, and the glyphs prepared would
    // not be the ones drawn.
    s.bestFit = false;
    s.wrap = false;
    s.truncate = false;
    // laid out in the label's own layout: its storage is then kept at the size of these
    // characters, and a text of no more of them later grows nothing
    const TextLayoutResult& result = layout_.Update(s);
    // PixelSize would raise a zero size to one pixel, so stop before it.
    if (result.fontSize <= 0.0f) {
        return;
    }
    const int pixelSize = PixelSize(result.fontSize);
    GlyphAtlas& atlas = GlyphAtlas::Get();
    for (const PlacedGlyph& g : result.glyphs) {
        if (g.face == nullptr) {
            continue;
        }
        if (const int radius = OutlinePixels(); radius > 0) {
            // Outlined and plain glyphs are separate lookups, matching the two passes in Populate.
            atlas.Find(g.face, g.glyph, pixelSize, radius);
        }
        atlas.Find(g.face, g.glyph, pixelSize, 0);
    }
}

void Text::Populate(UiDrawList& list, const UiFrame& frame, const Color& color) {
    if (text.empty()) {
        return;
    }
    const TextLayoutResult& result = layout_.Update(Settings(frame.rect.size));
    if (result.glyphs.empty() || result.fontSize <= 0.0f) {
        return;
    }
    const int pixelSize = PixelSize(result.fontSize);
    // Undoes the rounding as well as the scale: 14 units rendered at 18 pixels give about 0.778
    // units per pixel, so quads keep the laid-out size.
    const float unitsPerPixel = result.fontSize / static_cast<float>(pixelSize);
    GlyphAtlas& atlas = GlyphAtlas::Get();
    // an upright label at its own size puts each glyph on whole pixels, so it stays crisp
    const bool snap = frame.toCanvas[0][1] == 0.0f && frame.toCanvas[1][0] == 0.0f &&
                      std::abs(frame.scale() - 1.0f) < 1e-3f;
    const auto pass = [&](int outlinePixels, const Color& tint) {
        for (const PlacedGlyph& g : result.glyphs) {
            if (g.face == nullptr) {
                continue;
            }
            const GlyphAtlas::Entry& e = atlas.Find(g.face, g.glyph, pixelSize, outlinePixels);
            // Positions come from the layout, so skipping a glyph does not shift the others.
            if (e.page == nullptr) {
                continue;
            }
            // The pen is snapped, not the quad's corner; the entry's whole-pixel offsets then keep
            // the glyph on the grid.
            const glm::vec2 pen =
                snap ? SnapToPixel(frame, frame.rect.min + g.origin) : frame.rect.min + g.origin;
            // The lower edge is top minus height: top 10 and height 13 put it 3 pixels below the
            // pen.
            const glm::vec2 lo =
                pen + glm::vec2(static_cast<float>(e.left), static_cast<float>(e.top - e.height)) *
                          unitsPerPixel;
            const glm::vec2 size =
                glm::vec2(static_cast<float>(e.width), static_cast<float>(e.height)) *
                unitsPerPixel;
            list.AddRect({UiTextureRef::Kind::GlyphPage, e.page}, frame, Rect(lo, size), e.uvMin,
                         e.uvMax, tint);
        }
    };
    // The whole outline goes first, so no glyph's outline covers a neighbour's letter.
    if (const int radius = OutlinePixels(); radius > 0) {
        // the outline fades with the letters
        pass(radius, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a});
    }
    pass(0, color);
}

}  // namespace engine
