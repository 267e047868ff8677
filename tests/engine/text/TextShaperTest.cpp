/*
 * Shapes strings in several scripts and checks the glyphs that come back: their index, face,
 * cluster and advance. Fonts are fetched by name through one helper, then passed to the shaper
 * with a language tag. Expected family names are compared exactly, so the results depend on which
 * fonts the engine can find. One test instead builds faces directly on its own FreeType library,
 * which has to outlive them.
 */
#include "engine/text/TextShaper.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/FontFace.h"
#include "engine/text/Utf8.h"
#include "support/LanguageSamples.h"

namespace engine {
namespace {

// Only "Arial.ttf" is taken from the built-in fonts; other names are loaded as resources. A failed
// load is recorded with EXPECT, since ASSERT cannot be used in a function that returns a value,
// and the default font is returned so the caller still has a valid reference.
const Font& FontNamed(const std::string& name) {
    Font* font = name == "Arial.ttf" ? Font::GetBuiltin(name) : Resources::Load<Font>(name);
    EXPECT_NE(font, nullptr) << name;
    return font != nullptr ? *font : *Font::Default();
}

TEST(TextShaperTest, EveryLanguageDrawsWithRealGlyphs) {
    for (const auto& sample : testing_support::LanguageSamples()) {
        SCOPED_TRACE(sample.language + ": " + sample.text);
        const auto glyphs = TextShaper::Shape(sample.text, FontNamed(sample.font), sample.language);
        // ASSERT leaves the whole test, so languages after an empty result are not tried.
        ASSERT_FALSE(glyphs.empty());
        for (const ShapedGlyph& g : glyphs) {
            // Index 0 is the font's "missing glyph" box, so any zero means no face covered that
            // character.
            EXPECT_NE(g.glyph, 0u)
                << "missing glyph at byte " << g.cluster << " in " << g.face->family();
        }
    }
}

TEST(TextShaperTest, EveryGameFontHasItsOwnFaceInstalled) {
    const std::vector<std::pair<std::string, std::string>> fonts = {
        {"Font/Russo_One", "Noto Sans Display"},
        {"Font/BMDOHYEON_ttf", "Noto Sans CJK KR"},
        {"Font/NotoSansThai-Regular", "Noto Sans Thai"},
        {"Arial.ttf", "Liberation Sans"}};
    for (const auto& [resource, family] : fonts) {
        const FontFace* face = FontNamed(resource).primaryFace();
        ASSERT_NE(face, nullptr) << resource;
        EXPECT_EQ(face->family(), family) << resource;
    }
    // The family name does not tell the weight, so bold is checked separately.
    EXPECT_TRUE(FontNamed("Font/Russo_One").primaryFace()->bold());
}

TEST(TextShaperTest, ADeferredFaceOpensWhenFirstAskedAndAFileThatDoesNotOpenHasNoGlyphs) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const FontFace* real = FontNamed("Font/Russo_One").primaryFace();
    ASSERT_NE(real, nullptr);
    // Built from the path and index of a face that is already loaded, which gives the expected
    // values to compare with.
    auto deferred = FontFace::Deferred(library, real->file(), real->index());
    EXPECT_EQ(deferred->family(), real->family());
    EXPECT_NE(deferred->GlyphIndex(U'A'), 0u);
    EXPECT_EQ(deferred->unitsPerEm(), real->unitsPerEm());

    // The process id keeps test runs going on at the same time from sharing, or removing, each
    // other's file.
    const auto junk = std::filesystem::temp_directory_path() /
                      ("not-a-font-" + std::to_string(::getpid()) + ".ttf");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // face tries to read it.
    std::ofstream(junk) << "no font here";
    auto broken = FontFace::Deferred(library, junk, 0);
    EXPECT_FALSE(broken->HasGlyph(U'A'));
    EXPECT_EQ(broken->hbFont(), nullptr);
    GlyphBitmap bitmap;
    EXPECT_FALSE(broken->Rasterize(1, 16, 0, bitmap));
    EXPECT_GT(broken->lineHeight(), 0.0f) << "the default metrics";
    std::filesystem::remove(junk);
    deferred.reset();  // its FreeType face goes before the library
    broken.reset();
    FT_Done_FreeType(library);
}

TEST(TextShaperTest, ThaiMarksCombineWithTheirBaseAndStackByContext) {
    const Font& thai = FontNamed("Font/NotoSansThai-Regular");
    // tone mark alone over a consonant, and above an upper vowel
    const auto low = TextShaper::Shape("ท่", thai, "th");
    const auto high = TextShaper::Shape("ที่", thai, "th");
    ASSERT_EQ(low.size(), 2u);
    ASSERT_EQ(high.size(), 3u);
    for (const auto* run : {&low, &high}) {
        for (size_t i = 1; i < run->size(); ++i) {
            EXPECT_EQ((*run)[i].advance, 0.0f) << "a mark takes no room of its own";
            // Clusters are byte offsets and a Thai character takes three bytes, so a mark with a
            // cluster of its own would report 3 or 6 instead of 0.
            EXPECT_EQ((*run)[i].cluster, 0u) << "a mark belongs to its base's cluster";
        }
    }
    // The tone mark is the last character of each string: index 1 after the bare consonant, index
    // 2 when the vowel comes between.
    const ShapedGlyph& toneLow = low[1];
    const ShapedGlyph& toneHigh = high[2];
    // A font may raise the mark by swapping in another glyph or by a larger vertical offset;
    // either one passes.
    EXPECT_TRUE(toneLow.glyph != toneHigh.glyph || toneHigh.offsetY > toneLow.offsetY)
        << "the tone mark must move up above the vowel";
    // sara am splits into two glyphs around its base
    EXPECT_EQ(TextShaper::Shape("ทำ", thai, "th").size(), 3u);
}

TEST(TextShaperTest, DevanagariReordersTheVowelSignAndJoinsConjuncts) {
    const Font& font = *Font::Default();
    const std::string text = "हिन्दी";  // ह ि न ् द ी
    const auto glyphs = TextShaper::Shape(text, font, "hi");
    ASSERT_FALSE(glyphs.empty());
    // The glyph lookups below are only meaningful in the face that produced the run, so the first
    // glyph's face is used for them.
    const FontFace* face = glyphs.front().face;
    EXPECT_EQ(face->family(), "Noto Sans Devanagari");
    // The text has six code points, so at least one pair must have merged to leave five glyphs or
    // fewer.
    EXPECT_LT(glyphs.size(), Utf8::Decode(text).size()) << "न् + द forms a conjunct";
    // the i-sign (a form sized to its consonant) is written after ह but drawn before it
    EXPECT_NE(glyphs[0].glyph, face->GlyphIndex(0x0939));
    EXPECT_EQ(glyphs[1].glyph, face->GlyphIndex(0x0939));
    // Reordered glyphs share one cluster, as their drawing order no longer matches the byte order.
    EXPECT_EQ(glyphs[0].cluster, glyphs[1].cluster);
}

TEST(TextShaperTest, MixedScriptsFallBackPerRunAndKeepTheFontsOwnFaceForLatin) {
    const Font& russo = FontNamed("Font/Russo_One");
    const std::string text = "Gold 골드 ゴールド 金 ทอง सोना";
    const auto glyphs = TextShaper::Shape(text, russo, "en");
    // A set, so a family used by several runs counts once.
    std::set<std::string> families;
    for (const ShapedGlyph& g : glyphs) {
        EXPECT_NE(g.glyph, 0u) << "byte " << g.cluster;
        families.insert(g.face->family());
    }
    // Compares the face object itself, not its family name: Latin must not go to a fallback that
    // merely looks alike.
    EXPECT_EQ(glyphs.front().face, russo.primaryFace());
    EXPECT_GE(families.size(), 4u);  // display, CJK, Thai, Devanagari
}

TEST(TextShaperTest, HanTakesTheGlyphFormsOfItsLanguage) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ja", "Noto Sans CJK JP"},
        {"ko", "Noto Sans CJK KR"},
        {"zh-Hans", "Noto Sans CJK SC"},
        {"zh-Hant", "Noto Sans CJK TC"}};
    for (const auto& [language, family] : cases) {
        // Text and font stay the same through the loop, so only the language tag can change the
        // family chosen.
        const auto glyphs = TextShaper::Shape("设置", *Font::Default(), language);
        ASSERT_FALSE(glyphs.empty());
        EXPECT_EQ(glyphs[0].face->family(), family) << language;
    }
    // kana in an otherwise untagged text makes it Japanese
    EXPECT_EQ(TextShaper::CjkLanguage("設定を保存", "en"), "ja");
}

TEST(TextShaperTest, MalformedUtf8StillShapesEveryByte) {
    // 0xFF is never valid in UTF-8, and 0xC3 opens a two-byte sequence that the space does not
    // complete. The decoder must not swallow that space: five bytes give five characters. The
    // space also ends the hex escape, which would otherwise take in the B.
    const std::string text = "A\xff\xc3 B";
    const auto chars = Utf8::Decode(text);
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[1].code, 0xFFFDu);
    EXPECT_EQ(chars[2].code, 0xFFFDu);
    EXPECT_FALSE(TextShaper::Shape(text, *Font::Default(), "en").empty());
}

}  // namespace
}  // namespace engine
