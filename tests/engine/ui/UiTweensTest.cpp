/*
 * Starts tweens on UI components, steps the world by whole frames and reads the components' fields
 * to see how far the tweens have come. The numbers rely on the fixture advancing a sixtieth of a
 * second per frame. Linear easing makes the halfway values easy to predict.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/UiFixture.h"

namespace engine {
namespace {

using testing_support::UiFixture;

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, ColourAlphaAndAnchoredPositionReachTheirTargets) {
    GameObject* canvas = MakeCanvas();
    GameObject* label = MakeElement("Label", canvas, {-27, 0}, {100, 40});
    auto* image = label->AddComponent<Image>();
    auto* group = label->AddComponent<CanvasGroup>();
    auto* rect = label->GetComponent<RectTransform>();
    UiTweens::Color(image, Color(1, 0, 0, 1), 0.5f).SetEase(Ease::Linear);
    UiTweens::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
    UiTweens::AnchorPosY(rect, 120.0f, 0.5f).SetEase(Ease::Linear);
    RunFrames(15);  // a quarter second: half way
    EXPECT_NEAR(image->color.g, 0.5f, 0.02f);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    EXPECT_NEAR(rect->anchoredPosition.y, 60.0f, 2.0f);
    EXPECT_EQ(rect->anchoredPosition.x, -27.0f) << "only y moves";
    // Now 35 frames, about 0.58 s, have passed: beyond the 0.5 s duration, so the values must
    // equal their targets exactly, without overshoot.
    RunFrames(20);
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(rect->anchoredPosition.y, 120.0f);
}

TEST_F(UiTweensTest, KilledWithTheirTargetAndRunningInRealTimeWhenAsked) {
    GameObject* canvas = MakeCanvas();
    auto* image = MakeElement("Icon", canvas, {0, 0}, {10, 10})->AddComponent<Image>();
    UiTweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(6);
    const float part = image->color.a;
    EXPECT_LT(part, 1.0f);
    // Kill finds tweens by their target and returns how many it ended; the alpha then stays where
    // it was.
    EXPECT_EQ(Tweens::Kill(image), 1);
    RunFrames(60);
    EXPECT_EQ(image->color.a, part);
    // the game paused: only a real-time tween goes on
    Time::SetTimeScale(0.0f);
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    UiTweens::Fade(group, 0.0f, 0.15f).SetUpdate(true);
    UiTweens::AnchorPos(image->rectTransform(), {50, 50}, 0.15f);
    // Twelve frames are 0.2 s, enough for either 0.15 s tween to finish, so the unmoved position
    // shows that scaled time stood still.
    RunFrames(12);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->rectTransform()->anchoredPosition, glm::vec2(0.0f));
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace engine
