// The wind streaks: their strength by speed and boost, their flight outward and
// restart, and that drawing them leaves the game's random draws as they were.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ride/hud/SpeedLines.h"
#include "ride/hud/SpeedLinesController.h"
#include "support/WorldFixture.h"

namespace {

using namespace SpeedLines;

// Without a boost the strength is zero up to calmSpeed, climbs to cruiseCeiling at fullSpeed and
// stays there. A boost goes beyond that ceiling to 1.
TEST(SpeedLinesTest, StrengthGrowsWithSpeedAndFlaresOnABoost) {
    EXPECT_FLOAT_EQ(Intensity(0.0f, false), 0.0f);
    EXPECT_FLOAT_EQ(Intensity(calmSpeed, false), 0.0f);
    float previous = 0.0f;
    // The loop runs 10 units past fullSpeed to cover the plateau too, which is why an equal
    // neighbour passes the check.
    for (float v = calmSpeed + 1.0f; v <= fullSpeed + 10.0f; v += 1.0f) {
        const float i = Intensity(v, false);
        EXPECT_GE(i, previous) << v;
        EXPECT_LE(i, cruiseCeiling) << v;
        previous = i;
    }
    EXPECT_FLOAT_EQ(Intensity(fullSpeed, false), cruiseCeiling);
    EXPECT_FLOAT_EQ(Intensity(25.0f, true), 1.0f);
    // The streak is the same in both calls, so the difference in length comes from the strength
    // alone.
    EXPECT_GT(Length(Streak{0.0f, 600.0f, 1.0f}, 1.0f), Length(Streak{0.0f, 600.0f, 1.0f}, 0.2f));
}

TEST(SpeedLinesTest, AStreakFliesOutwardAndStartsAgainPastTheEdge) {
    // Step draws from the generator it is handed, so a local one with a fixed seed makes the
    // flight repeatable.
    std::minstd_rand random(1);
    Streak s{1.0f, minRadius, 1.0f};
    EXPECT_FLOAT_EQ(Step(s, 30.0f, 0.0f, random).radius, minRadius) << "a paused ride holds still";
    EXPECT_FLOAT_EQ(Alpha(s, 1.0f), 0.0f) << "it fades in from its start";
    for (int frame = 0; frame < 10; ++frame) {
        const Streak next = Step(s, 30.0f, 1.0f / 60.0f, random);
        EXPECT_GT(next.radius, s.radius);
        EXPECT_FLOAT_EQ(next.angle, s.angle);
        s = next;
    }
    EXPECT_GT(Alpha(s, 1.0f), 0.0f);
    // Only 0.01 is left to the edge, so a single frame at speed 30 crosses it. The new start is
    // exactly minRadius, with no overshoot carried over.
    s.radius = maxRadius - 0.01f;
    const Streak again = Step(s, 30.0f, 1.0f / 60.0f, random);
    EXPECT_FLOAT_EQ(again.radius, minRadius);
    EXPECT_FLOAT_EQ(Alpha(Streak{0.0f, maxRadius, 1.0f}, 1.0f), 0.0f) << "gone as it leaves";
}

class SpeedLinesLayerTest : public testing_support::WorldFixture {};

TEST_F(SpeedLinesLayerTest, DrawingStreaksTakesNothingFromTheGamesRandomDraws) {
    // The first value after seed 7 is noted and the seed set again. If the layer took even one
    // draw in its 30 frames, the last check would get a later value of the sequence.
    engine::Random::InitState(7);
    const float expected = engine::Random::value();
    engine::Random::InitState(7);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* layer = engine::GameObject::Create("SpeedLines", canvas->transform());
    layer->AddComponent<engine::RectTransform>();
    auto* lines = layer->AddComponent<SpeedLinesController>();
    RunFrames(30);
    EXPECT_EQ(layer->GetComponentsInChildren<engine::Image>().size(),
              static_cast<size_t>(lines->count));
    EXPECT_FLOAT_EQ(lines->intensity(), 0.0f) << "no rider, no wind";
    EXPECT_FLOAT_EQ(engine::Random::value(), expected);
}

}  // namespace
