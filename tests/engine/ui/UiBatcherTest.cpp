/*
 * Builds draw lists from small canvases and checks what would be drawn: order, alpha, batches,
 * quad corners and texture coordinates. A test sets up objects, calls Build() and looks a graphic
 * up in the list, where its record gives its first quad and quad count, with four vertices to a
 * quad. A list is a snapshot, so after changing an object a test has to build again before it
 * checks the effect. Neighbouring quads share a batch as long as texture and clip stay the same.
 */
#include "engine/ui/UiBatcher.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "support/UiFixture.h"

namespace engine {
namespace {

using testing_support::UiFixture;

class UiBatcherTest : public UiFixture {
protected:
    // No sprite is set, so the image is plain white and a single quad until a test changes it.
    static Image* MakeImage(const std::string& name, GameObject* parent, glm::vec2 position,
                            glm::vec2 size) {
        return MakeElement(name, parent, position, size)->AddComponent<Image>();
    }
    // Starts from an empty list each time, so nothing from an earlier build is carried over.
    UiDrawList Build() {
        UiDrawList list;
        UiBatcher::Build(list);
        return list;
    }
    // the colour of the first vertex of a graphic's first quad
    static std::array<std::uint8_t, 4> ColorOf(const UiDrawList& list, const Graphic* g) {
        for (const UiDrawnGraphic& d : list.graphics()) {
            if (d.graphic == g) {
                // Quads lie four vertices apart, so a graphic whose first quad is 3 starts at
                // vertex 12.
                return list.vertices()[d.firstQuad * 4].color;
            }
        }
        // A graphic without a record fails the test here but still returns a zero colour, so the
        // caller's remaining checks run.
        ADD_FAILURE() << "not drawn";
        return {};
    }
};

TEST_F(UiBatcherTest, DrawOrderFollowsTheHierarchy) {
    GameObject* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas, {0, 0}, {750, 1334});
    Image* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400});
    Image* child = MakeImage("Child", panel->gameObject(), {0, 0}, {100, 100});
    Image* top = MakeImage("Top", canvas, {0, 0}, {50, 50});
    // Rebuilds on every call, so each comparison below sees the hierarchy as it is at that moment.
    const auto order = [&] {
        std::vector<const Graphic*> drawn;
        const UiDrawList list = Build();
        for (const UiDrawnGraphic& d : list.graphics()) {
            drawn.push_back(d.graphic);
        }
        return drawn;
    };
    // A parent draws before its children and siblings draw in their order, so the child comes
    // after its panel but before the panel's next sibling.
    EXPECT_EQ(order(), (std::vector<const Graphic*>{back, panel, child, top}));
    panel->transform()->SetAsLastSibling();
    // Moving the panel takes its child along: the two stay together and both now draw over the top
    // image.
    EXPECT_EQ(order(), (std::vector<const Graphic*>{back, top, panel, child}));
    // a later canvas draws over an earlier one; a higher sorting order over both
    GameObject* overlay = MakeCanvas("Overlay", 5);
    Image* over = MakeImage("Over", overlay, {0, 0}, {10, 10});
    GameObject* behind = MakeCanvas("Behind", -1);
    Image* under = MakeImage("Under", behind, {0, 0}, {10, 10});
    // The sorting order outranks the order of creation: the canvas at −1 is made last and still
    // draws first.
    EXPECT_EQ(order(), (std::vector<const Graphic*>{under, back, top, panel, child, over}));
}

TEST_F(UiBatcherTest, GroupsMultiplyAlphaAndAHiddenGroupDrawsNothing) {
    GameObject* canvas = MakeCanvas();
    Image* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400});
    Image* icon = MakeImage("Icon", panel->gameObject(), {0, 0}, {100, 100});
    icon->color = {1.0f, 0.0f, 0.0f, 0.5f};
    auto* outer = canvas->AddComponent<CanvasGroup>();
    auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    UiDrawList list = Build();
    // The panel is under both groups, 0.5 × 0.5 = 0.25, and 0.25 × 255 = 63.75 rounds to 64. The
    // icon's own alpha halves that again, 31.875, which rounds to 32.
    EXPECT_EQ(ColorOf(list, panel)[3], 64);  // 0.25
    EXPECT_EQ(ColorOf(list, icon)[3], 32);   // 0.125
    // Red stays at full strength, so alpha is kept apart from the colour and not multiplied into
    // it.
    EXPECT_EQ(ColorOf(list, icon)[0], 255);
    inner->alpha = 0.0f;
    list = Build();
    EXPECT_EQ(list.QuadsOf(panel), 0u);
    EXPECT_EQ(list.QuadsOf(icon), 0u);
    // a graphic at alpha 0 adds nothing either, but still counts as a raycast target
    inner->alpha = 1.0f;
    icon->SetAlpha(0.0f);
    list = Build();
    EXPECT_EQ(list.QuadsOf(icon), 0u);
    // The panel still draws, so an alpha of 0 on the icon's own colour affects only the icon,
    // unlike the group's alpha above.
    EXPECT_EQ(list.QuadsOf(panel), 1u);
}

// classes the registry does not know: the walk must still see what they are
class GameOwnImage : public Image {};
class GameOwnGroup : public CanvasGroup {};

// The subclasses add nothing of their own, so a missing quad or a wrong alpha here means the walk
// failed to recognise them as an image and a group.
TEST_F(UiBatcherTest, ComponentsOfUnregisteredSubclassesDrawAndGroupLikeTheirBases) {
    GameObject* canvas = MakeCanvas();
    Image* known = MakeImage("Known", canvas, {0, 0}, {100, 100});
    GameObject* own = MakeElement("Own", canvas, {0, 200}, {100, 100});
    own->AddComponent<GameOwnGroup>()->alpha = 0.5f;
    auto* ownImage = own->AddComponent<GameOwnImage>();
    // a mask after other components of its object still clips
    GameObject* viewport = MakeElement("Viewport", canvas, {0, -300}, {100, 100});
    viewport->AddComponent<Image>();
    viewport->AddComponent<RectMask2D>();
    // The viewport reaches 50 units above its centre and this image starts 290 above it, so the
    // mask must drop it completely.
    Image* outside = MakeImage("Outside", viewport, {0, 300}, {20, 20});
    for (int pass = 0; pass < 2; ++pass) {  // the second walk answers from what the first learnt
        const UiDrawList list = Build();
        EXPECT_EQ(list.QuadsOf(known), 1u);
        EXPECT_EQ(list.QuadsOf(ownImage), 1u);
        // The group is on the same object as the image and still applies to it: 0.5 × 255 = 127.5,
        // rounded up to 128.
        EXPECT_EQ(ColorOf(list, ownImage)[3], 128);
        EXPECT_EQ(ColorOf(list, known)[3], 255);
        EXPECT_EQ(list.QuadsOf(outside), 0u);
    }
}

TEST_F(UiBatcherTest, BatchesBreakOnlyWhereTheTextureOrClipChanges) {
    // the atlas is the process's: glyphs earlier tests rendered could put the label's
    // letters across two pages
    GlyphAtlas::Get().Clear();
    GameObject* canvas = MakeCanvas();
    Texture picture(4, 4, std::vector<std::uint8_t>(64, 255));
    // The images below get only a bare pointer to the sprite, so the picture and the sprite have
    // to stay alive through every Build() in this test.
    auto sprite = Sprite::Create(&picture);
    MakeImage("A", canvas, {0, 0}, {10, 10});
    MakeImage("B", canvas, {0, 20}, {10, 10});
    // The two images with the picture follow each other directly. Placed between the white ones,
    // they would split those into separate batches, since drawing order must be kept.
    MakeImage("C", canvas, {0, 40}, {10, 10})->sprite = sprite.get();
    MakeImage("D", canvas, {0, 60}, {10, 10})->sprite = sprite.get();
    auto* label = MakeElement("Label", canvas, {0, 100}, {300, 60})->AddComponent<Text>();
    label->text = "Ride";
    label->fontSize = 30;
    UiDrawList list = Build();
    ASSERT_EQ(list.batches().size(), 3u);  // white, the picture, the glyph page
    EXPECT_EQ(list.batches()[0].texture.kind, UiTextureRef::Kind::White);
    // Two quads of two triangles each: 2 × 6 = 12 indices, which shows that both white images went
    // into one batch.
    EXPECT_EQ(list.batches()[0].indexCount, 12u);
    EXPECT_EQ(list.batches()[1].texture.object, &picture);
    EXPECT_EQ(list.batches()[2].texture.kind, UiTextureRef::Kind::GlyphPage);
    // Four images and the four letters of the label, one quad each.
    EXPECT_EQ(list.quadCount(), 4u + 4u);
    // a mask starts its own batch and culls what lies wholly outside it
    GameObject* viewport = MakeElement("Viewport", canvas, {0, -300}, {100, 100});
    viewport->AddComponent<RectMask2D>();
    Image* inside = MakeImage("Inside", viewport, {0, 0}, {20, 20});
    Image* outside = MakeImage("Outside", viewport, {0, 300}, {20, 20});
    list = Build();
    EXPECT_EQ(list.QuadsOf(inside), 1u);
    EXPECT_EQ(list.QuadsOf(outside), 0u);
    // The inside image is white like the first batch but cannot join it: the clip differs, and the
    // batches between must be drawn first.
    EXPECT_TRUE(list.batches().back().clipped);
    EXPECT_EQ(list.batches().back().clip, viewport->GetComponent<RectTransform>()->canvasRect());
}

TEST_F(UiBatcherTest, SlicedImagesKeepTheirCornersAndFilledImagesCutTheirPicture) {
    GameObject* canvas = MakeCanvas();
    Texture picture(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
    auto sprite = Sprite::Create(&picture);
    sprite->border = {10, 6, 20, 8};  // left, bottom, right, top
    Image* sliced = MakeImage("Sliced", canvas, {0, 0}, {300, 100});
    sliced->sprite = sprite.get();
    sliced->type = Image::Type::Sliced;
    UiDrawList list = Build();
    // The picture is cut into three columns and three rows. This is the only graphic so far, so
    // its pieces are quads 0 to 8.
    ASSERT_EQ(list.QuadsOf(sliced), 9u);
    const Rect r = sliced->rectTransform()->canvasRect();
    // bottom-left corner piece: the border's size, the picture's bottom-left corner
    const auto corners = list.QuadCorners(0);
    EXPECT_EQ(corners[0], r.min);
    EXPECT_EQ(corners[2], r.min + glm::vec2(10, 6));
    EXPECT_NEAR(list.vertices()[0].uv.x, 0.0f, 1e-6f);
    // The v coordinate runs downwards, so the picture's bottom edge is at 1, and 6 pixels up from
    // it in a height of 32 is 1 − 6/32 = 0.8125.
    EXPECT_NEAR(list.vertices()[0].uv.y, 1.0f, 1e-6f);
    EXPECT_NEAR(list.vertices()[2].uv.x, 10.0f / 64.0f, 1e-6f);
    EXPECT_NEAR(list.vertices()[2].uv.y, 1.0f - 6.0f / 32.0f, 1e-6f);
    // top-right corner piece
    const auto last = list.QuadCorners(8);
    EXPECT_EQ(last[0], r.max() - glm::vec2(20, 8));
    EXPECT_EQ(last[2], r.max());
    // smaller than its borders: they shrink together
    sliced->rectTransform()->sizeDelta = {15, 7};
    list = Build();
    // The left and right borders need 10 + 20 = 30 units but only 15 are there, so both are halved
    // and the left one becomes 5.
    EXPECT_NEAR(list.QuadCorners(0)[2].x - list.QuadCorners(0)[0].x, 5.0f, 1e-4f);
    sliced->fillCenter = false;
    sliced->rectTransform()->sizeDelta = {300, 100};
    // Eight pieces remain without the centre. The full size is restored first, so the count is
    // taken with room for the whole border.
    EXPECT_EQ(Build().QuadsOf(sliced), 8u);

    Image* bar = MakeImage("Bar", canvas, {0, 300}, {200, 20});
    bar->sprite = sprite.get();
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    list = Build();
    const Rect barRect = bar->rectTransform()->canvasRect();
    // The bar is the last graphic under the canvas and a filled image ends in one quad, so that is
    // the last of the list. The index still holds after the next Build(), which changes only the
    // side the bar fills from.
    const size_t q = list.quadCount() - 1;
    // A quarter of the 200-unit width is 50, and u also stops at 0.25: the picture is cut off
    // there, not squeezed into the shorter bar.
    EXPECT_NEAR(list.QuadCorners(q)[2].x - barRect.min.x, 50.0f, 1e-4f);
    EXPECT_NEAR(list.vertices()[q * 4 + 2].uv.x, 0.25f, 1e-6f);
    bar->fillOrigin = Image::FillOrigin::End;
    list = Build();
    // Filled from the other end, the same quarter covers 150 to 200 and shows the picture from u =
    // 0.75 to its right edge.
    EXPECT_NEAR(list.QuadCorners(q)[0].x - barRect.min.x, 150.0f, 1e-4f);
    EXPECT_NEAR(list.vertices()[q * 4].uv.x, 0.75f, 1e-6f);
}

TEST_F(UiBatcherTest, TextGlyphsLandInsideTheLabelInEveryDemoLanguage) {
    GameObject* canvas = MakeCanvas();
    const std::vector<std::pair<std::string, std::string>> labels = {{"en", "Stage Clear"},
                                                                     {"ko", "스테이지 클리어"},
                                                                     {"ja", "ステージクリア"},
                                                                     {"th", "ผ่านด่านแล้ว"},
                                                                     {"hi", "स्टेज पूरा हुआ"}};
    std::vector<Text*> texts;
    float y = 400;
    for (const auto& [language, words] : labels) {
        auto* t = MakeElement(language, canvas, {0, y}, {500, 80})->AddComponent<Text>();
        t->text = words;
        t->language = language;
        t->fontSize = 40;
        t->alignment = TextAnchor::MiddleCenter;
        texts.push_back(t);
        y -= 120;
    }
    const UiDrawList list = Build();
    for (const UiDrawnGraphic& d : list.graphics()) {
        // The cast holds because the canvas contains nothing but Text; adding another kind of
        // graphic to this test would break it.
        const Rect r = static_cast<const Text*>(d.graphic)->rectTransform()->canvasRect();
        EXPECT_GT(d.quadCount, 3u);
        for (size_t q = d.firstQuad; q < d.firstQuad + d.quadCount; ++q) {
            for (const glm::vec2& c : list.QuadCorners(q)) {
                EXPECT_TRUE(r.Contains(c)) << "glyph outside its label";
            }
        }
    }
    // Without this count the loop above would also pass if a label, or the whole list, had not
    // been drawn.
    EXPECT_EQ(list.graphics().size(), texts.size());
    // an outline draws every glyph twice, the outline first
    texts[0]->outline = true;
    const UiDrawList outlined = Build();
    // Compares with the list built before the outline was switched on, so the test does not depend
    // on how many quads the words produce.
    EXPECT_EQ(outlined.QuadsOf(texts[0]), 2 * list.QuadsOf(texts[0]));
}

}  // namespace
}  // namespace engine
