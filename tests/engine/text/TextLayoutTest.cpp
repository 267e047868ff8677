/*
 * Lays out text in rectangles and checks the resulting lines, glyph positions and flags. Most
 * tests fill a TextSettings through the Settings helper, adjust language, font or fitting, and
 * pass it to the static TextLayout::Compute. The last two use a TextLayout object, whose Update
 * keeps its result between calls. Lines point into two arrays: startByte is an offset into the
 * UTF-8 text, and firstGlyph with glyphCount marks a run of glyphs. Positions are measured with y
 * upwards from the rectangle's bottom.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/Utf8.h"
#include "support/LanguageSamples.h"

namespace engine {
namespace {

// Fields not named here keep their defaults, which some tests rely on, such as cutting off lines
// that do not fit.
TextSettings Settings(std::string text, glm::vec2 size, float fontSize = 24.0f) {
    TextSettings s;
    s.text = std::move(text);
    s.size = size;
    s.fontSize = fontSize;
    return s;
}

// the right edge of the last glyph of a line, from the pen positions
float LineRight(const TextLayoutResult& r, const TextLine& line) {
    // An empty line has no glyph of its own, so its firstGlyph must not be used as an index.
    // Otherwise the start of the first glyph is added to the width, which also catches a line that
    // is short enough but placed too far right.
    return line.glyphCount == 0 ? 0.0f : r.glyphs[line.firstGlyph].origin.x + line.width;
}

TEST(TextLayoutTest, WrapKeepsEveryLineInsideTheWidth) {
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"en", "The quick brown fox jumps over the lazy dog and rides on to the finish"},
        {"ja", "ステージをクリアするとゴールドとスターがもらえます。設定を保存しますか？"},
        {"th", "ผ่านด่านแล้วได้รับทองและดาวเพิ่มขึ้นอีกมากมาย"},
        {"ko", "스테이지를 클리어하면 골드와 별을 받을 수 있습니다"}};
    for (const auto& [language, text] : texts) {
        SCOPED_TRACE(language);
        TextSettings s = Settings(text, {200.0f, 1000.0f});
        s.language = language;
        const TextLayoutResult r = TextLayout::Compute(s);
        EXPECT_GT(r.lines.size(), 2u);
        EXPECT_FALSE(r.overflowed);
        for (const TextLine& line : r.lines) {
            // The extra 0.01 allows for rounding when many glyph advances are summed.
            EXPECT_LE(line.width, 200.01f);
            EXPECT_LE(LineRight(r, line), 200.01f);
        }
        // every glyph appears once: nothing lost at the breaks
        EXPECT_EQ(r.glyphs.size(), TextLayout::Compute(Settings(text, {1e5f, 1e3f})).glyphs.size());
    }
}

TEST(TextLayoutTest, EnglishBreaksBetweenWordsNotInsideThem) {
    const std::string text = "Upgrade the engine of your bike to ride faster";
    const TextLayoutResult r = TextLayout::Compute(Settings(text, {180.0f, 500.0f}));
    ASSERT_GT(r.lines.size(), 1u);
    for (size_t i = 1; i < r.lines.size(); ++i) {
        // The space stays at the end of the line before, so the byte ahead of each later line's
        // start must be one. The first line is skipped because nothing precedes it.
        EXPECT_EQ(text[r.lines[i].startByte - 1], ' ') << "line " << i << " starts mid-word";
    }
    // a single word wider than the line still breaks, at a character
    const TextLayoutResult longWord =
        TextLayout::Compute(Settings("Supercalifragilistic", {90.0f, 500.0f}));
    EXPECT_GT(longWord.lines.size(), 1u);
    for (const TextLine& line : longWord.lines) {
        EXPECT_LE(line.width, 90.01f);
    }
}

TEST(TextLayoutTest, JapaneseNeverStartsALineWithClosingPunctuation) {
    TextSettings s =
        Settings("設定を保存しますか？はい。いいえ。ステージ、クリア。", {72.0f, 2000.0f});
    s.language = "ja";
    // Widths run from 48 to 216, or 2 to 9 characters of one em at size 24, so the break falls
    // near the punctuation marks at many different places.
    for (float width = 48.0f; width < 240.0f; width += 24.0f) {
        s.size.x = width;
        const TextLayoutResult r = TextLayout::Compute(s);
        for (size_t i = 1; i < r.lines.size(); ++i) {
            // The start is a byte offset and these characters take three bytes each in UTF-8, so
            // the whole code point is decoded before comparing.
            const char32_t first = Utf8::At(s.text, r.lines[i].startByte);
            EXPECT_TRUE(first != U'。' && first != U'、' && first != U'？')
                << "width " << width << " line " << i;
        }
    }
}

TEST(TextLayoutTest, ThaiBreaksBetweenWordsOnly) {
    // "press the left or right arrow to steer the bike": no spaces between its words
    const std::string text = "กดลูกศรซ้ายหรือขวาเพื่อบังคับรถจักรยานยนต์";
    const std::vector<std::string> words = {"ซ้าย", "ขวา", "เพื่อ", "บังคับ"};
    TextSettings s = Settings(text, {160.0f, 2000.0f});
    s.language = "th";
    s.font = Resources::Load<Font>("Font/NotoSansThai-Bold");
    // Starts at 160 and goes up in steps of 10, which moves the possible break through the text.
    // The layout must also report by itself that no word was cut.
    for (float width = 160.0f; width < 400.0f; width += 10.0f) {
        s.size.x = width;
        const TextLayoutResult r = TextLayout::Compute(s);
        EXPECT_FALSE(r.brokeWord) << "width " << width;
        for (size_t i = 1; i < r.lines.size(); ++i) {
            const std::uint32_t cut = r.lines[i].startByte;
            for (const std::string& word : words) {
                const size_t at = text.find(word);
                // Both positions are byte offsets. A break exactly at the word's first byte or
                // just past its last is allowed, and only one strictly between them cuts the word.
                EXPECT_FALSE(cut > at && cut < at + word.size())
                    << "width " << width << " breaks " << word;
            }
        }
    }
}

TEST(TextLayoutTest, CjkLastLineNeverHoldsOneCharacterAlone) {
    // The text has 12 characters of one em and the width holds 11, with 1 unit to spare. Filling
    // the first line would leave a single character on the second, so one more has to move down
    // with it, giving 10 and 2.
    TextSettings s = Settings("ステージをクリアしました", {24.0f * 11.0f + 1.0f, 500.0f});
    s.language = "ja";
    s.font = Resources::Load<Font>("Font/NotoSansDisplay-Bold");
    const TextLayoutResult r = TextLayout::Compute(s);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(s.text.substr(r.lines[1].startByte), "した");
    EXPECT_FALSE(r.overflowed);
    // a katakana word is not cut: best fit shrinks it onto one line
    TextSettings word = Settings("コンティニュー", {200.0f, 76.0f});
    word.language = "ja";
    word.font = s.font;
    word.bestFit = true;
    word.minSize = 24;
    // At 38 the seven characters need 7 × 38 = 266, more than the 200 available, while at 28 they
    // need 196. Shrinking within the allowed range is therefore enough, and the word need not be
    // cut.
    word.maxSize = 38;
    const TextLayoutResult one = TextLayout::Compute(word);
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_FALSE(one.brokeWord);
}

TEST(TextLayoutTest, BestFitWrapsToTwoLinesBeforeBreakingAWord) {
    TextSettings s = Settings("Motorrad verbessern", {220.0f, 90.0f});
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 40;
    const TextLayoutResult r = TextLayout::Compute(s);
    EXPECT_FALSE(r.brokeWord);
    EXPECT_FALSE(r.overflowed);
    // The largest size that fits puts one word on each line. Fitting both on one line would need a
    // smaller size, and a larger one would cut a word.
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(s.text.substr(r.lines[1].startByte), "verbessern");
    // without best fit the long word is still cut, and the layout says so
    s.bestFit = false;
    // At this fixed size the long word is wider than 220, and with no shrinking allowed it has to
    // be cut. Truncation is off so that no line is dropped for lack of height.
    s.fontSize = 60.0f;
    s.truncate = false;
    EXPECT_TRUE(TextLayout::Compute(s).brokeWord);
}

TEST(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    TextSettings s = Settings("Clear the stage without a crash to earn a star", {300.0f, 60.0f});
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    const TextLayoutResult small = TextLayout::Compute(s);
    EXPECT_LT(small.fontSize, 60.0f);
    EXPECT_GE(small.fontSize, 8.0f);
    EXPECT_FALSE(small.overflowed);
    EXPECT_LE(small.extent.y, 60.01f);
    // one size larger would not fit
    TextSettings larger = s;
    // Both are switched off so that the size stays as set and the excess height remains visible in
    // the result. With truncation left on, the lines that do not fit would be dropped.
    larger.bestFit = false;
    larger.truncate = false;
    larger.fontSize = small.fontSize + 1.0f;
    const TextLayoutResult over = TextLayout::Compute(larger);
    // The larger size may fail in either way, so one of the two signs is enough.
    EXPECT_TRUE(over.overflowed || over.extent.y > 60.0f);

    s.size = {600.0f, 200.0f};
    // The same text in a larger rectangle must come out larger, so the size found before is not
    // simply the minimum.
    EXPECT_GT(TextLayout::Compute(s).fontSize, small.fontSize);
    s.text = "Go";
    // Short text in a large rectangle stops at the maximum size and does not grow to fill it.
    EXPECT_EQ(TextLayout::Compute(s).fontSize, 60.0f);
    s.size = {2.0f, 2.0f};
    EXPECT_EQ(TextLayout::Compute(s).fontSize, 8.0f) << "nothing fits: the minimum";
}

TEST(TextLayoutTest, NineAnchorsPlaceTheBlockInTheRectangle) {
    const glm::vec2 box(400.0f, 200.0f);
    struct Case {
        TextAnchor anchor;
        float fx;  // 0 left, 0.5 centre, 1 right
        float fy;  // 0 bottom, 0.5 middle, 1 top
    };
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, 0, 1},          {TextAnchor::UpperCenter, 0.5f, 1},
        {TextAnchor::UpperRight, 1, 1},         {TextAnchor::MiddleLeft, 0, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 0},          {TextAnchor::LowerCenter, 0.5f, 0},
        {TextAnchor::LowerRight, 1, 0}};
    const Font& font = *Font::Default();
    for (const Case& c : cases) {
        TextSettings s = Settings("Gold", box, 30.0f);
        s.alignment = c.anchor;
        const TextLayoutResult r = TextLayout::Compute(s);
        ASSERT_EQ(r.lines.size(), 1u);
        const TextLine& line = r.lines[0];
        const float left = r.glyphs[0].origin.x;
        EXPECT_NEAR(left, (box.x - line.width) * c.fx, 0.01f) << static_cast<int>(c.anchor);
        // Ascender and descender are fractions of the font size, so they are multiplied by 30. The
        // descender is negative, which puts the bottom below the baseline.
        const float top = line.baseline + font.ascender() * 30.0f;
        const float bottom = line.baseline + font.descender() * 30.0f;
        // With y upwards, a block at the top ends at 200 and one at the bottom ends at its own
        // height. In the middle, a block 36 high ends at (200 + 36) / 2 = 118, leaving 82 free
        // both above and below.
        const float expectedTop = c.fy == 1   ? box.y
                                  : c.fy == 0 ? top - bottom
                                              : (box.y + top - bottom) / 2;
        EXPECT_NEAR(top, expectedTop, 0.01f) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayoutTest, LinesBelowTheRectangleAreDroppedUnlessOverflowIsAllowed) {
    // The words need more lines of size 24 than a height of 70 can hold. Truncation is on by
    // default, so only the second layout switches it.
    TextSettings s = Settings("one two three four five six seven eight nine ten", {80.0f, 70.0f});
    const TextLayoutResult cut = TextLayout::Compute(s);
    s.truncate = false;
    const TextLayoutResult all = TextLayout::Compute(s);
    EXPECT_GT(all.lines.size(), cut.lines.size());
    // Dropping lines does not hide the problem: the flag still says that the text did not fit.
    EXPECT_TRUE(cut.overflowed);
    const Font& font = *Font::Default();
    for (const TextLine& line : cut.lines) {
        // The descender reaches below the baseline, so the lowest part of each kept line is tested
        // against the bottom edge at 0.
        EXPECT_GE(line.baseline + font.descender() * 24.0f, -0.01f);
    }
}

TEST(TextLayoutTest, LineSpacingAndHardBreaksSetTheBaselines) {
    TextSettings s = Settings("first\nsecond\n\nfourth", {500.0f, 500.0f});
    const TextLayoutResult single = TextLayout::Compute(s);
    ASSERT_EQ(single.lines.size(), 4u);
    // Two line breaks in a row make an empty line, which keeps its place among the lines although
    // it has no glyphs.
    EXPECT_EQ(single.lines[2].glyphCount, 0u);
    s.lineSpacing = 2.0f;
    const TextLayoutResult doubled = TextLayout::Compute(s);
    // Baselines fall from line to line, so the earlier one minus the later one gives a positive
    // gap.
    const float gap1 = single.lines[0].baseline - single.lines[1].baseline;
    const float gap2 = doubled.lines[0].baseline - doubled.lines[1].baseline;
    EXPECT_GT(gap1, 24.0f);
    EXPECT_NEAR(gap2, 2.0f * gap1, 0.01f);
}

TEST(TextLayoutTest, EveryLanguageSampleLaysOutWithoutMissingGlyphs) {
    for (const auto& sample : testing_support::LanguageSamples()) {
        TextSettings s = Settings(sample.text, {300.0f, 400.0f});
        s.language = sample.language;
        // The builtin font is not an asset and has to be fetched by its own call, while other
        // samples name a font in the assets folder.
        s.font = sample.font == "Arial.ttf" ? Font::GetBuiltin(sample.font)
                                            : Resources::Load<Font>(sample.font);
        const TextLayoutResult r = TextLayout::Compute(s);
        EXPECT_EQ(r.missingGlyphs, 0) << sample.language;
        // Without this an empty layout would pass, since it has no missing glyphs either.
        EXPECT_FALSE(r.glyphs.empty()) << sample.language;
    }
}

TEST(TextLayoutTest, UpdateReusesTheLayoutUntilASettingChanges) {
    TextLayout layout;
    TextSettings s = Settings("Ride", {200.0f, 100.0f});
    const TextLayoutResult* first = &layout.Update(s);
    ASSERT_EQ(first->lines.size(), 1u);
    // The width is copied because first points at the layout's own result, which the next change
    // overwrites.
    const float width = first->lines[0].width;
    EXPECT_EQ(&layout.Update(s), first);
    s.fontSize = 48.0f;
    const TextLayoutResult& larger = layout.Update(s);
    ASSERT_EQ(larger.lines.size(), 1u);
    // Going from size 24 to 48 doubles the width, which shows that the changed size led to a new
    // layout and not to the kept one.
    EXPECT_NEAR(larger.lines[0].width, width * 2.0f, 0.01f);
}

// a layout kept from one text to the next (a clock, a label whose language changes)
// keeps no glyph, line or break of the texts before
TEST(TextLayoutTest, AKeptLayoutMatchesAFreshOneWhateverCameBefore) {
    // Long and short texts, several scripts, hard breaks and an empty string alternate, so a
    // leftover from a longer text would show up in the shorter one after it.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"ja", "ステージをクリアするとゴールドとスターがもらえます。\n設定を保存しますか？"},
        {"en", "12.3"},
        {"th", "ผ่านด่านแล้วได้รับทองและดาวเพิ่มขึ้น"},
        {"en", ""},
        {"en", "The quick brown fox\njumps over\nthe lazy dog"},
        {"hi", "नमस्ते दुनिया"},
        {"en", "7"}};
    // Declared outside both loops, so one object goes through all 14 layouts, including the switch
    // from fixed size to best fit.
    TextLayout kept;
    for (const bool bestFit : {false, true}) {
        for (const auto& [language, text] : texts) {
            SCOPED_TRACE(text);
            TextSettings s = Settings(text, {180.0f, 60.0f});
            s.language = language;
            s.bestFit = bestFit;
            const TextLayoutResult& got = kept.Update(s);
            // Compute starts from nothing and so serves as the reference for the kept layout with
            // the same settings.
            const TextLayoutResult fresh = TextLayout::Compute(s);
            EXPECT_EQ(got.fontSize, fresh.fontSize);
            EXPECT_EQ(got.extent, fresh.extent);
            EXPECT_EQ(got.missingGlyphs, fresh.missingGlyphs);
            EXPECT_EQ(got.overflowed, fresh.overflowed);
            EXPECT_EQ(got.brokeWord, fresh.brokeWord);
            // The sizes are asserted before the loop, because a kept layout with extra glyphs
            // would otherwise be read past the end of the fresh one.
            ASSERT_EQ(got.glyphs.size(), fresh.glyphs.size());
            for (size_t g = 0; g < got.glyphs.size(); ++g) {
                EXPECT_EQ(got.glyphs[g].face, fresh.glyphs[g].face);
                EXPECT_EQ(got.glyphs[g].glyph, fresh.glyphs[g].glyph);
                EXPECT_EQ(got.glyphs[g].origin, fresh.glyphs[g].origin);
                EXPECT_EQ(got.glyphs[g].cluster, fresh.glyphs[g].cluster);
            }
            ASSERT_EQ(got.lines.size(), fresh.lines.size());
            for (size_t l = 0; l < got.lines.size(); ++l) {
                EXPECT_EQ(got.lines[l].width, fresh.lines[l].width);
                EXPECT_EQ(got.lines[l].baseline, fresh.lines[l].baseline);
                EXPECT_EQ(got.lines[l].firstGlyph, fresh.lines[l].firstGlyph);
                EXPECT_EQ(got.lines[l].glyphCount, fresh.lines[l].glyphCount);
                // The byte range ties a line to its text, so a wrong value here reveals a break
                // kept from an earlier text even if the glyphs happen to agree.
                EXPECT_EQ(got.lines[l].startByte, fresh.lines[l].startByte);
                EXPECT_EQ(got.lines[l].endByte, fresh.lines[l].endByte);
            }
        }
    }
}

}  // namespace
}  // namespace engine
