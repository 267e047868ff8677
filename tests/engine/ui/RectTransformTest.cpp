/*
 * Checks how anchors, pivot, position, size and parent transforms combine into a rectangle in
 * canvas units. The tests build elements through the fixture, overwrite their layout fields and
 * read canvasRect() back straight away, with no frame run between, so the result has to follow the
 * current fields. ExpectRect compares whole rectangles against numbers worked out by hand. Window
 * size and safe area belong to Screen, outside any object, so a test that needs other values sets
 * them there before it measures.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/SafeArea.h"
#include "support/UiFixture.h"

namespace engine {
namespace {

using testing_support::UiFixture;

class RectTransformTest : public UiFixture {};

// Minimum corner and size together fix the rectangle. The checks are not fatal, so one wrong case
// still reports its four numbers under its label and the cases after it still run.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    GameObject* canvas = MakeCanvas();
    // a 400 × 300 parent with its lower-left corner at (100, 200)
    GameObject* parent = MakeElement("Parent", canvas, {100.0f, 200.0f}, {400.0f, 300.0f}, {0, 0});
    // With anchor and pivot both at the lower-left corner, the position is that corner itself,
    // which keeps the expected values below easy to work out.
    parent->GetComponent<RectTransform>()->pivot = {0.0f, 0.0f};
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, size;  // expected, canvas units
    };
    // The parent spans x 100 to 500 and y 200 to 500. With both anchors at one point, sizeDelta is
    // the size: "centred, moved" starts at the centre (300, 350), moves to (330, 330) and loses
    // half of 100 × 50, giving (280, 305). With the anchors apart, sizeDelta is added to the span
    // between them: the margin case has 400 − 40 = 360 by 300 − 20 = 280. "Pivot off-centre" puts
    // a quarter of its width left of x = 300, so it starts at 275.
    const std::vector<Case> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {250, 325},
         {100, 50}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -20},
         {100, 50},
         {280, 305},
         {100, 50}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {80, 40},
         {420, 460},
         {80, 40}},
        {"bottom-left, pivot bottom-left",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {50, 50},
         {110, 210},
         {50, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200}, {400, 300}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {120, 210},
         {360, 280}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 60}, {100, 440}, {400, 60}},
        {"pivot off-centre",
         {0.5f, 0},
         {0.5f, 0},
         {0.25f, 0},
         {0, 0},
         {100, 20},
         {275, 200},
         {100, 20}},
    };
    for (const Case& c : cases) {
        GameObject* child = MakeElement(c.what, parent, c.position, c.sizeDelta);
        auto* r = child->GetComponent<RectTransform>();
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        // The canvas rectangle must already show the anchors and pivot written just above, which
        // replace what MakeElement set.
        ExpectRect(r->canvasRect(), c.min, c.size, c.what);
        // the local rectangle starts at −pivot × size
        ExpectRect(r->rect(), -c.pivot * c.size, c.size, c.what);
    }
}

TEST_F(RectTransformTest, CanvasScalesToFitAndCoversTheWindowAtEverySize) {
    struct Case {
        int width, height;
        float scale;
    };
    // The expected scale is the smaller of width / 750 and height / 1334. At 1280 × 720 the height
    // decides (0.54 against 1.71), at 1080 × 2400 the width does (1.44 against 1.80).
    for (const Case& c : {Case{450, 800, 800.0f / 1334.0f}, Case{750, 1334, 1.0f},
                          Case{1280, 720, 720.0f / 1334.0f}, Case{1080, 2400, 1080.0f / 750.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        // Clears the previous size's objects, and only after the new size is set, so the canvas
        // measured here is built for this window.
        World::Get().DestroyAll();
        GameObject* canvas = MakeCanvas();
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f);
        // stretched: the whole window, in pixels
        GameObject* full = MakeElement("Full", canvas, {0, 0}, {0, 0});
        full->GetComponent<RectTransform>()->anchorMin = {0, 0};
        full->GetComponent<RectTransform>()->anchorMax = {1, 1};
        const auto corners = full->GetComponent<RectTransform>()->GetCanvasCorners();
        // Corner 0 is the lower left and corner 2 the upper right, the two that span the
        // rectangle.
        const glm::vec2 lo = Screen::CanvasToScreen(corners[0]);
        const glm::vec2 hi = Screen::CanvasToScreen(corners[2]);
        EXPECT_NEAR(lo.x, 0.0f, 0.01f);
        EXPECT_NEAR(lo.y, 0.0f, 0.01f);
        EXPECT_NEAR(hi.x, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(hi.y, static_cast<float>(c.height), 0.01f);
        // the 750 × 1334 reference area, centred, scaled uniformly
        GameObject* reference = MakeElement("Reference", canvas, {0, 0}, {750, 1334});
        const Rect r = reference->GetComponent<RectTransform>()->canvasRect();
        const glm::vec2 pxLo = Screen::CanvasToScreen(r.min);
        const glm::vec2 pxHi = Screen::CanvasToScreen(r.max());
        EXPECT_NEAR(pxHi.x - pxLo.x, 750.0f * c.scale, 0.01f);
        EXPECT_NEAR(pxHi.y - pxLo.y, 1334.0f * c.scale, 0.01f);
        // What the scaled reference area leaves over is split evenly between both sides. At 1080 ×
        // 2400 it is 1334 × 1.44 = 1920.96 pixels high, so it starts 239.52 pixels up.
        EXPECT_NEAR(pxLo.x, (static_cast<float>(c.width) - 750.0f * c.scale) / 2, 0.01f);
        EXPECT_NEAR(pxLo.y, (static_cast<float>(c.height) - 1334.0f * c.scale) / 2, 0.01f);
        // a corner-anchored button sits in the window's corner, not the reference area's
        GameObject* corner = MakeElement("Corner", canvas, {0, 0}, {100, 100}, {1, 1});
        // The pivot moves to the same corner as the anchor, so the element's upper-right corner
        // lies on the anchor point instead of its centre.
        corner->GetComponent<RectTransform>()->pivot = {1, 1};
        const glm::vec2 cornerPx =
            Screen::CanvasToScreen(corner->GetComponent<RectTransform>()->canvasRect().max());
        EXPECT_NEAR(cornerPx.x, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(cornerPx.y, static_cast<float>(c.height), 0.01f);
    }
}

TEST_F(RectTransformTest, TransformOffsetsScalesAndNestsAboutThePivot) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {200, 100});
    const Rect centred = panel->GetComponent<RectTransform>()->canvasRect();
    ExpectRect(centred, {275, 617}, {200, 100}, "centred");
    // a closed panel parks off screen through its local position
    panel->transform()->localPosition = {5000, 0, 0};
    EXPECT_NEAR(panel->GetComponent<RectTransform>()->canvasRect().min.x, 5275.0f, 0.01f);
    panel->transform()->localPosition = {0, 0, 0};
    // scale about the pivot (the centre), children scale with it
    panel->transform()->localScale = {0.5f, 0.5f, 1};
    // Half of 200 × 100 about the centre (375, 667) is 100 × 50 starting at (325, 642); scaling
    // about a corner would have moved the centre.
    ExpectRect(panel->GetComponent<RectTransform>()->canvasRect(), {325, 642}, {100, 50}, "half");
    GameObject* child = MakeElement("Child", panel, {50, 0}, {20, 20});
    // The parent's scale applies to the child's offset as well as its size: 50 becomes 25, so the
    // centre is at x = 400 and the 10-unit square starts at 395.
    ExpectRect(child->GetComponent<RectTransform>()->canvasRect(), {395, 662}, {10, 10}, "child");
    // an object with no RectTransform fills its parent
    GameObject* plain = GameObject::Create("Plain", panel->transform());
    ExpectRect(RectTransform::FrameOf(plain).Bounds(), {325, 642}, {100, 50}, "plain");
    // a quarter turn about z
    panel->transform()->localScale = {1, 1, 1};
    panel->transform()->SetLocalEulerAngles({0, 0, 90});
    // The result is the upright box around the turned corners, so width and height change places:
    // 375 − 50 = 325 and 667 − 100 = 567.
    ExpectRect(panel->GetComponent<RectTransform>()->canvasRect(), {325, 567}, {100, 200},
               "turned");
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndTheSafeArea) {
    GameObject* canvas = MakeCanvas();
    GameObject* bar = MakeElement("Bar", canvas, {0, 0}, {0, 0});
    auto* r = bar->GetComponent<RectTransform>();
    r->anchorMin = {0.25f, 0.5f};
    r->anchorMax = {0.75f, 0.5f};
    // The anchors span half of the 750-unit canvas, 375 units, so a width of 500 needs a sizeDelta
    // of 125. Vertically they coincide, so there the sizeDelta is the height itself.
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500.0f);
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40.0f);
    EXPECT_NEAR(r->sizeDelta.x, 500.0f - 375.0f, 0.01f);
    EXPECT_NEAR(r->canvasRect().size.x, 500.0f, 0.01f);
    EXPECT_NEAR(r->canvasRect().size.y, 40.0f, 0.01f);

    // a notch of 88 pixels at the top and 34 at the bottom
    Screen::SetSafeArea({0.0f, 34.0f, 750.0f, 1334.0f - 34.0f - 88.0f});
    GameObject* safe = MakeElement("Safe", canvas, {0, 0}, {0, 0});
    SafeArea::Fit(safe->GetComponent<RectTransform>());
    // One pixel is one canvas unit in this window, so the pixel margins carry over unchanged: 1334
    // − 34 − 88 = 1212 high, starting 34 up.
    ExpectRect(safe->GetComponent<RectTransform>()->canvasRect(), {0, 34}, {750, 1212}, "safe");
    ExpectRect(SafeArea::CanvasRect(), {0, 34}, {750, 1212}, "safe in canvas units");
}

}  // namespace
}  // namespace engine
