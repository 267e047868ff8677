// Easing curves and tweens: values, loops, real time under a zero time scale,
// completion and death with the target.

#include <gtest/gtest.h>

#include "engine/core/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "support/WorldFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::Tweens;

namespace {

TEST(EasingTest, NamedCurvesHaveTheirStandardValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The InOutQuad pair checks both halves of the curve: 2·0.25² = 0.125 below the middle and 1 −
    // 2·0.25² = 0.875 above it. The Back curves leave the 0..1 range on purpose, and OutBack
    // mirrors InBack: 1 − (−0.0877) = 1.0877 at 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 0.8f, 1.0464506f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
    // Walks the enum by number, so it relies on the curves being numbered from 0 without gaps and
    // on InOutBounce staying the last; a curve added after it would go unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(engine::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(engine::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
    }
}

TEST(EasingTest, NamesParseInEitherSpelling) {
    EXPECT_EQ(engine::EaseFromName("easeOutBack"), Ease::OutBack);
    EXPECT_EQ(engine::EaseFromName("InOutQuad"), Ease::InOutQuad);
    EXPECT_EQ(engine::EaseFromName("linear"), Ease::Linear);
    // An unknown name gives an empty optional, not a default curve.
    EXPECT_FALSE(engine::EaseFromName("wobbly").has_value());
}

class TweenTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        go = GameObject::Create("T");
    }
    GameObject* go = nullptr;
};

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsFrozenAndGameTimeOnesHold) {
    GameObject* other = GameObject::Create("O");
    // SetUpdate(true) is the only setting in which the two tweens differ, so it alone accounts for
    // one moving and the other holding.
    Tweens::Scale(go->transform(), glm::vec3(2.0f), 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Scale(other->transform(), glm::vec3(2.0f), 0.5f).SetEase(Ease::Linear);
    engine::Time::SetTimeScale(0.0f);
    // 15 frames at 60 a second are 0.25 s, half of the tween, so a linear scale from 1 to 2 stands
    // at 1.5.
    RunFrames(15);
    EXPECT_NEAR(go->transform()->localScale.x, 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(other->transform()->localScale.x, 1.0f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(go->transform()->localScale.x, 2.0f) << "ends exactly on the target";
}

TEST_F(TweenTest, CompletionRunsOnceAndDelayHoldsTheStart) {
    int completed = 0;
    Tweens::LocalMove(go->transform(), glm::vec3(0, 0, 10), 0.25f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .OnComplete([&] { ++completed; });
    // These 15 frames use up the 0.25 s delay, and the next 15 cover the whole move.
    RunFrames(15);
    EXPECT_FLOAT_EQ(go->transform()->localPosition.z, 0.0f);
    RunFrames(15);
    EXPECT_FLOAT_EQ(go->transform()->localPosition.z, 10.0f);
    // Frames past the end would show a second completion call or a finished tween still counted.
    RunFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::count(), 0u);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndEndlessOnesNeverComplete) {
    float value = 0.0f;
    bool done = false;
    Tweens::Float(go, &value, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([&] { done = true; });
    RunFrames(45);  // 0.75 s: halfway back
    EXPECT_NEAR(value, 0.5f, 0.02f);
    // Two loops of 0.5 s end at frame 60 and this reaches 65; the second loop runs backwards, so
    // the final value is the start, 0.
    RunFrames(20);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(value, 0.0f);

    int updates = 0;
    Tweens::Float(go, &updates, 0.0f, 1.0f, 0.1f, [&](float) { ++updates; }).SetLoops(-1);
    RunFrames(120);
    // The one tween left is the endless one, so the finished yoyo tween has been dropped.
    EXPECT_EQ(Tweens::count(), 1u);
    EXPECT_GE(updates, 119);
}

TEST_F(TweenTest, KillingATargetStopsItsTweensAndATweenDiesWithItsOwner) {
    Tweens::Scale(go->transform(), glm::vec3(3.0f), 1.0f);
    Tweens::LocalMove(go->transform(), glm::vec3(1.0f), 1.0f);
    EXPECT_EQ(Tweens::Kill(go->transform(), true), 2);
    EXPECT_FLOAT_EQ(go->transform()->localScale.x, 3.0f) << "complete jumps to the end";

    GameObject* doomed = GameObject::Create("D");
    float seen = 0.0f;
    Tweens::Float(doomed, nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { seen = v; });
    GameObject::Destroy(doomed);
    // The value is sampled after this frame, so an update made while the destruction takes effect
    // does not count against the test.
    RunFrames(1);
    const float afterDeath = seen;
    RunFrames(10);
    EXPECT_FLOAT_EQ(seen, afterDeath);
    EXPECT_EQ(Tweens::count(), 0u);
}

TEST_F(TweenTest, ACompletionRunByKillMayStartTheNextTweenOfTheSameTarget) {
    engine::Transform* t = go->transform();
    Tweens::Scale(t, glm::vec3(2.0f), 1.0f).OnComplete([t] {
        Tweens::LocalMove(t, glm::vec3(4.0f, 0.0f, 0.0f), 0.5f);  // the next step of a sequence
    });
    // Kill runs the completion before it returns, so a tween joins the same target in the middle
    // of the call. It must neither be counted nor stopped, or the move checked below would never
    // arrive.
    EXPECT_EQ(Tweens::Kill(t, true), 1) << "the tween started by the completion is not killed";
    EXPECT_FLOAT_EQ(t->localScale.x, 2.0f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(t->localPosition.x, 4.0f);
    EXPECT_EQ(Tweens::count(), 0u);
}

}  // namespace
