#pragma once
// A label: text shaped and laid out in the element's rectangle (see
// engine/text/TextLayout.h) and drawn from the glyph atlas, with an optional
// outline behind the letters. Sizes are canvas units; glyphs are rendered at
// the window's pixel size so they stay sharp at every window size.

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
    VONDREL_CLASS(Text)
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    /// nullptr: the built-in "Arial.ttf".
    Font* font = nullptr;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    /// The language the text is shaped in ("th", "zh-Hant"); empty: the game's language.
    std::string language;
    bool outline = false;
    Color outlineColor = Color::Black();
    /// Canvas units.
    float outlineWidth = 2.0f;

    /// The layout for the current rectangle.
    const TextLayoutResult& Layout();
    /// The width of the text on one line and the height of its lines, at fontSize.
    float preferredWidth();
    float preferredHeight();

    /// Renders the glyphs of characters as this label draws them (its size and outline),
    /// so a counter's first new digit mid-ride finds its glyph in the atlas.
    void PrepareGlyphs(std::string_view characters);

    void Populate(UiDrawList& list, const UiFrame& frame, const Color& color) override;

private:
    /// The label's settings for a rectangle, written into settings_ (its strings keep
    /// their storage, so asking every frame allocates nothing).
    TextSettings& Settings(glm::vec2 size);
    static int PixelSize(float layoutSize);
    /// The outline's radius in pixels; 0 without an outline.
    int OutlinePixels() const;
    TextSettings settings_;
    TextLayout layout_;
    TextLayout measure_;
};

}  // namespace engine
