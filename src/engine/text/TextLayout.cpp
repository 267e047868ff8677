/*
 * Lays text out in two stages, so that a change of size or rectangle does not shape the text
 * again. ShapeParagraphs splits the text at '\n', shapes each paragraph and groups its glyphs into
 * units measured in em, which hold for any font size. Arrange reads those units, wraps them into
 * lines for one size, places the block vertically and writes glyph origins. Update decides which
 * stage has to run, and for best fit runs Arrange at trial sizes before the final one.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Slack for rounding in summed float widths, so a line that exactly fills the rectangle does not
// wrap. It is em in the width tests and canvas units in the height tests.
constexpr float kEpsilon = 0.01f;

float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float AlignY(TextAnchor a) {  // 0 bottom, 1 top
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 1.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 0.0f;
    }
}

// A line as a half-open range of units within one paragraph. Both ends are equal for an empty
// paragraph, which still takes up a line.
struct LineRange {
    size_t paragraph;
    size_t firstUnit;
    size_t endUnit;
};

// a CJK paragraph whose last line would hold one character (perhaps with its
// closing mark) takes the character before it down too
template <class WidthOf>
void AvoidCjkOrphan(const TextLayout::Paragraph& p, std::vector<LineRange>& ranges,
                    const WidthOf& widthOf, float maxWidth) {
    if (ranges.size() < 2 || ranges[ranges.size() - 2].paragraph != ranges.back().paragraph) {
        return;
    }
    LineRange& last = ranges.back();
    LineRange& previous = ranges[ranges.size() - 2];
    const size_t letters = last.endUnit - last.firstUnit;
    // Two units count as an orphan only if the second may not start a line: "字。" qualifies, "文字"
    // does not.
    if (letters == 0 || letters > 2 || !p.units[last.firstUnit].cjk ||
        (letters == 2 && p.units[last.firstUnit + 1].breakBefore)) {
        return;
    }
    // The unit moves down only if the previous line keeps at least one unit, a line may start at
    // it, and the longer last line still fits. Lines [0,10) and [10,11) become [0,9) and [9,11).
    const size_t moved = previous.endUnit - 1;
    if (moved <= previous.firstUnit || !p.units[moved].breakBefore || !p.units[moved].cjk ||
        widthOf(p, moved, last.endUnit) > maxWidth + kEpsilon) {
        return;
    }
    previous.endUnit = moved;
    last.firstUnit = moved;
}

}  // namespace

void TextLayout::ShapeParagraphs(const TextSettings& s, std::vector<Paragraph>& paragraphs) {
    const Font& font = s.font != nullptr ? *s.font : *Font::Default();
    const std::string_view text = s.text;
    thread_local std::vector<std::uint32_t> breaks;
    size_t count = 0;
    size_t start = 0;
    // The test is <= so that a final '\n' yields an empty last paragraph, and empty text yields
    // one empty paragraph. For "a\n" the second pass starts at 2, the text's size, and records the
    // range [2,2).
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        size_t contentEnd = end;
        if (contentEnd > start && text[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        // Paragraphs left from the last layout are overwritten in place to keep their vectors'
        // storage; the resize after the loop drops those beyond count.
        if (count == paragraphs.size()) {
            paragraphs.emplace_back();
        }
        Paragraph& p = paragraphs[count++];
        p.startByte = static_cast<std::uint32_t>(start);
        p.endByte = static_cast<std::uint32_t>(contentEnd);
        const std::string_view body = text.substr(start, contentEnd - start);
        TextShaper::Shape(body, font, s.language, p.glyphs);
        LineBreaker::Breaks(body, breaks);
        p.units.clear();
        // glyphs that share a cluster wrap together; clusters run in logical order
        for (size_t g = 0; g < p.glyphs.size(); ++g) {
            ShapedGlyph& glyph = p.glyphs[g];
            if (!p.units.empty() && p.glyphs[p.units.back().firstGlyph].cluster == glyph.cluster) {
                Unit& unit = p.units.back();
                ++unit.glyphCount;
                unit.width += glyph.advance;
                continue;
            }
            Unit unit;
            unit.firstGlyph = g;
            unit.glyphCount = 1;
            unit.width = glyph.advance;
            unit.byte = glyph.cluster;
            const char32_t c = Utf8::At(body, glyph.cluster);
            unit.space = LineBreaker::IsSpace(c);
            unit.cjk = LineBreaker::IsCjk(c);
            unit.glued = LineBreaker::NeverStartsLine(c);
            // The binary search relies on Breaks returning ascending offsets. An offset that falls
            // inside a cluster, such as a ligature, matches no unit, so the cluster is not split.
            unit.breakBefore =
                !p.units.empty() && std::binary_search(breaks.begin(), breaks.end(), glyph.cluster);
            p.units.push_back(unit);
        }
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    paragraphs.resize(count);
}

void TextLayout::Arrange(const TextSettings& s, const std::vector<Paragraph>& paragraphs,
                         float size, TextLayoutResult& result, bool truncate) {
    const Font& font = s.font != nullptr ? *s.font : *Font::Default();
    result.fontSize = size;
    result.glyphs.clear();
    result.lines.clear();
    result.extent = glm::vec2(0.0f);
    result.missingGlyphs = 0;
    result.overflowed = false;
    result.brokeWord = false;
    // Leaves an empty result and keeps the division below away from zero.
    if (size <= 0.0f) {
        return;
    }
    // Dividing once here lets the wrap compare unscaled unit widths: 160 canvas units at size 20
    // are 8 em.
    const float maxWidth = s.size.x / size;  // in em

    // 1. break every paragraph into lines (greedy, measured in em)
    thread_local std::vector<LineRange> ranges;
    ranges.clear();
    const auto widthOf = [](const Paragraph& p, size_t first, size_t end) {
        size_t last = end;
        while (last > first && p.units[last - 1].space) {
            --last;  // trailing spaces hang past the edge
        }
        float w = 0.0f;
        for (size_t u = first; u < last; ++u) {
            w += p.units[u].width;
        }
        return w;
    };
    for (size_t pi = 0; pi < paragraphs.size(); ++pi) {
        const Paragraph& p = paragraphs[pi];
        size_t lineStart = 0;
        size_t lastBreak = 0;  // 0: no break opportunity on this line yet
        float x = 0.0f;
        size_t u = 0;
        while (u < p.units.size()) {
            const Unit& unit = p.units[u];
            if (unit.breakBefore && u > lineStart) {
                lastBreak = u;
            }
            // A space does not trigger a wrap, since it may hang past the edge. Requiring u >
            // lineStart puts at least one unit on each line, so the loop advances even when a
            // single unit is wider than the rectangle.
            if (s.wrap && !unit.space && u > lineStart && x + unit.width > maxWidth + kEpsilon) {
                // Wraps at the last opportunity, or right here if the line has none. With 1 em
                // units and a width of 5, "abc defg" overflows at "e" (unit 5) and is cut at "d"
                // (unit 4); u goes back to 4 so that "d" is measured again on the new line.
                size_t end = lastBreak > lineStart ? lastBreak : u;
                if (end == u && end - 1 > lineStart && p.units[end].glued) {
                    --end;  // a word cut anyway: its closing mark still never starts a line
                }
                result.brokeWord = result.brokeWord || lastBreak <= lineStart;
                ranges.push_back({pi, lineStart, end});
                lineStart = end;
                lastBreak = 0;
                x = 0.0f;
                u = end;
                continue;
            }
            x += unit.width;
            ++u;
        }
        // The rest of the paragraph, or an empty range that keeps a blank line for an empty
        // paragraph.
        ranges.push_back({pi, lineStart, p.units.size()});
        if (s.wrap) {
            AvoidCjkOrphan(p, ranges, widthOf, maxWidth);
        }
    }

    // 2. vertical placement; lines below the rectangle go when truncating
    const float ascent = font.ascender() * size;
    const float descent = -font.descender() * size;
    const float advance = font.lineHeight() * size * s.lineSpacing;
    if (truncate) {
        size_t fit = 0;
        // The first line needs ascent plus descent, each further one only an advance. With ascent
        // 16, descent 4, advance 24 and height 70, 50 / 24 rounds down to 2, so 3 lines fit. If
        // not even one fits, all are dropped. The floor under advance covers a line spacing of
        // zero.
        if (s.size.y + kEpsilon >= ascent + descent) {
            fit = 1 + static_cast<size_t>(
                          std::floor(std::max(0.0f, s.size.y + kEpsilon - ascent - descent) /
                                     std::max(advance, 1e-3f)));
        }
        if (ranges.size() > fit) {
            ranges.resize(fit);
            result.overflowed = true;
        }
    }
    // Truncation can leave no lines, and size() - 1 would then wrap around, being unsigned.
    const float blockHeight =
        ranges.empty() ? 0.0f : ascent + descent + advance * static_cast<float>(ranges.size() - 1);
    const float ay = AlignY(s.alignment);
    // top edge of the block: flush with the rectangle's top, centred, or resting on its bottom
    const float blockTop = ay == 1.0f   ? s.size.y
                           : ay == 0.0f ? blockHeight
                                        : (s.size.y + blockHeight) * 0.5f;

    // 3. glyphs on each line
    const float ax = AlignX(s.alignment);
    float widest = 0.0f;
    for (size_t li = 0; li < ranges.size(); ++li) {
        const LineRange& r = ranges[li];
        const Paragraph& p = paragraphs[r.paragraph];
        TextLine line;
        line.width = widthOf(p, r.firstUnit, r.endUnit) * size;
        // Baselines step downwards because y points up. With ascent 16, descent 4 and advance 24,
        // two lines are 44 high; centred in a height of 100 their top is 72 and the baselines are
        // 56 and 32.
        line.baseline = blockTop - ascent - advance * static_cast<float>(li);
        line.firstGlyph = result.glyphs.size();
        // A line with no unit at its start, as in an empty paragraph, falls back to the
        // paragraph's end byte.
        line.startByte = p.startByte + (r.firstUnit < p.units.size() ? p.units[r.firstUnit].byte
                                                                     : p.endByte - p.startByte);
        line.endByte = p.startByte + (r.endUnit < p.units.size() ? p.units[r.endUnit].byte
                                                                 : p.endByte - p.startByte);
        if (line.width > s.size.x + kEpsilon * size) {  // the same slack as the wrap, in em
            result.overflowed = true;
        }
        widest = std::max(widest, line.width);
        // The width leaves out trailing spaces, so right-aligned text ends flush at its last
        // visible unit. A centred line wider than the rectangle gets a negative start and hangs
        // out equally on both sides.
        float pen = (s.size.x - line.width) * ax;
        for (size_t u = r.firstUnit; u < r.endUnit; ++u) {
            const Unit& unit = p.units[u];
            for (size_t g = unit.firstGlyph; g < unit.firstGlyph + unit.glyphCount; ++g) {
                const ShapedGlyph& sg = p.glyphs[g];
                PlacedGlyph placed;
                placed.face = sg.face;
                placed.glyph = sg.glyph;
                // Shaping counts bytes from the paragraph's start; adding startByte makes the
                // cluster an offset into the whole text.
                placed.cluster = p.startByte + sg.cluster;
                placed.origin = {pen + sg.offsetX * size, line.baseline + sg.offsetY * size};
                if (sg.glyph == 0) {
                    ++result.missingGlyphs;
                }
                pen += sg.advance * size;
                result.glyphs.push_back(placed);
            }
        }
        line.glyphCount = result.glyphs.size() - line.firstGlyph;
        result.lines.push_back(line);
    }
    result.extent = {widest, blockHeight};
}

TextLayoutResult TextLayout::Compute(const TextSettings& settings) {
    TextLayout layout;
    return layout.Update(settings);
}

const TextLayoutResult& TextLayout::Update(const TextSettings& s) {
    if (valid_ && s == last_) {
        return result_;
    }
    // Has to compare before last_ is overwritten below. Other settings, such as size or alignment,
    // only need Arrange.
    if (!valid_ || s.text != last_.text || s.font != last_.font || s.language != last_.language) {
        ShapeParagraphs(s, paragraphs_);
    }
    last_ = s;
    valid_ = true;
    if (!s.bestFit) {
        Arrange(s, paragraphs_, s.fontSize, result_, s.truncate);
        return result_;
    }
    // the largest whole size at which every line fits without breaking a word
    // (so a label wraps to two lines before it shrinks); the minimum when none does
    int lo = std::max(1, std::min(s.minSize, s.maxSize));
    int hi = std::max(lo, s.maxSize);
    while (lo < hi) {
        // Rounds up so the range shrinks on each pass: with lo 10 and hi 11, rounding down would
        // try 10, set lo to 10 again and loop forever. From 10 to 40 the first trial is 25, and if
        // that fits the next is 33.
        const int mid = (lo + hi + 1) / 2;
        // every line is measured: none is dropped below the rectangle
        Arrange(s, paragraphs_, static_cast<float>(mid), trial_, /*truncate=*/false);
        const bool fits =
            !trial_.overflowed && !trial_.brokeWord && trial_.extent.y <= s.size.y + kEpsilon;
        if (fits) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    // The last trial need not have been at lo, and the minimum may not have been tried at all, so
    // the chosen size is arranged once more with the caller's truncate.
    Arrange(s, paragraphs_, static_cast<float>(lo), result_, s.truncate);
    return result_;
}

}  // namespace engine
