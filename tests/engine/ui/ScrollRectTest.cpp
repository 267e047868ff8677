/*
 * Drives a vertical list with simulated pointer presses, moves and releases and checks where its
 * content ends up. SetUp builds the list, the tests drag or tap it in canvas coordinates, and the
 * outcome is read from the content's anchoredPosition and the list's velocity. With inertia on,
 * the content keeps moving after the release, so tests that check an exact resting place after a
 * drag turn it off first.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "support/UiFixture.h"

namespace engine {
namespace {

using testing_support::UiFixture;

// a 300 × 300 viewport centred on the canvas, with a content column hung from its top
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* view = MakeElement("List", canvas, {0, 0}, {300, 300});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* column = MakeElement("Content", view, {0, 0}, {0, 1000});
        content = column->GetComponent<RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        // Hung by its top edge, the content has anchoredPosition.y 0 at the top of the list, and
        // the value grows as it moves up. With 1000 units of content in a 300-unit view, the range
        // is 0 to 700.
        content->pivot = {0.5f, 1.0f};
        scroll->content = content;
    }
    // Moves in equal steps, the last landing exactly on the target: 540 to 700 in 4 steps passes
    // 580, 620 and 660. Needs at least one step, or the pointer would be released without having
    // moved.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Up(to);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerFromWhereItPressed) {
    scroll->inertia = false;
    Down({375, 600});
    MoveTo({375, 640});
    MoveTo({375, 700});
    // The offset counts from the press point, 700 − 600, not from the latest move, so going back
    // to 650 below gives 50.
    EXPECT_NEAR(content->anchoredPosition.y, 100.0f, 0.01f);
    EXPECT_TRUE(scroll->isDragging());
    MoveTo({375, 650});
    EXPECT_NEAR(content->anchoredPosition.y, 50.0f, 0.01f);
    Up({375, 650});
    RunFrames(5);
    EXPECT_NEAR(content->anchoredPosition.y, 50.0f, 0.01f) << "no inertia: it stays";
    EXPECT_EQ(content->anchoredPosition.x, 0.0f) << "a vertical list never moves sideways";
}

TEST_F(ScrollRectTest, AFlickCoastsSlowsDownAndStopsAtTheEnd) {
    Drag({375, 540}, {375, 700}, 4);  // 160 units in 4 frames: fast
    const float released = content->anchoredPosition.y;
    RunFrames(3);
    const float coasted = content->anchoredPosition.y;
    EXPECT_GT(coasted, released + 1.0f);
    const float speedEarly = scroll->velocity.y;
    RunFrames(30);
    EXPECT_LT(scroll->velocity.y, speedEarly);
    RunFrames(600);
    // Exactly zero, not merely small: a coasting list has to come to a full stop.
    EXPECT_EQ(scroll->velocity, glm::vec2(0.0f));
    EXPECT_LE(content->anchoredPosition.y, 700.0f + 0.01f);

    // dragged far past either end, it stops there
    scroll->inertia = false;
    // Each drag is longer than the whole range, 760 units up and then 800 down against 700, so the
    // content would overshoot if it were not held at its ends.
    Drag({375, 540}, {375, 1300}, 6);
    EXPECT_NEAR(content->anchoredPosition.y, 700.0f, 0.01f);
    Drag({375, 800}, {375, 0}, 6);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
}

TEST_F(ScrollRectTest, ShortContentRestsAtTheTopAndNormalizedPositionsMapTheRange) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    // Normalized positions run from 1 at the top to 0 at the bottom, so y is (1 − n) × 700, and
    // 0.5 gives 350.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition.y, 700.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 350.0f, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);

    content->sizeDelta.y = 200.0f;  // shorter than the 300 view
    content->anchoredPosition.y = 0.0f;
    scroll->inertia = false;
    // Content shorter than the view has no range, so even a drag of 160 units leaves it at the
    // top.
    Drag({375, 540}, {375, 700}, 4);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
}

TEST_F(ScrollRectTest, AButtonInTheListClicksOnATapButNotWhenTheListIsDragged) {
    GameObject* item = MakeElement("Item", content->gameObject(), {0, -50}, {200, 80}, {0.5f, 1});
    item->AddComponent<Image>();
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    const glm::vec2 itemCentre = item->GetComponent<RectTransform>()->canvasRect().center();
    Click(itemCentre);
    EXPECT_EQ(clicks, 1);
    // The press starts on the button but turns into a drag of 120 units. The list takes it, so the
    // count stays at the one tap and the button does not stay pressed.
    Drag(itemCentre, itemCentre + glm::vec2(0, 120), 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->anchoredPosition.y, 100.0f);
    EXPECT_FALSE(item->GetComponent<Button>()->isPressed());
}

}  // namespace
}  // namespace engine
