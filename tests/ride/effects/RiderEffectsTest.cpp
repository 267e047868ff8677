// The rider's look and sound in numbers: the motor pitch target and its
// glide, the tint pulse, and the glow cycle of glowing materials.

#include <gtest/gtest.h>

#include <cmath>

#include "ride/effects/RiderEffects.h"
#include "ride/effects/TronGlow.h"

namespace {

TEST(MotorPitch, TargetsHalfPlusHalfTheSpeedRatioAndGlidesThere) {
    struct Case {
        float ratio, target;
    };
    for (const Case& c :
         {Case{1.0f, 1.0f}, Case{0.75f, 0.875f}, Case{0.0f, 0.5f}, Case{1.5f, 1.25f}}) {
        EXPECT_FLOAT_EQ(RiderEffects::MotorTargetPitch(c.ratio), c.target) << c.ratio;
    }
    // after a crash the pitch glides down from 1.0; it never jumps or passes the target
    const float dt = 1.0f / 60.0f;
    float pitch = 1.0f;
    for (int i = 0; i < 120; ++i) {
        const float next = RiderEffects::MotorPitchStep(pitch, 0.875f, dt);
        EXPECT_LT(next, pitch);
        EXPECT_GT(next, 0.875f);
        EXPECT_NEAR(pitch - next, (pitch - 0.875f) * 5.0f * dt, 1e-6f);
        pitch = next;
    }
    EXPECT_NEAR(pitch, 0.875f, 1e-4f);
    // a long frame is clamped to arriving, not overshooting
    EXPECT_FLOAT_EQ(RiderEffects::MotorPitchStep(1.0f, 0.875f, 0.5f), 0.875f);
}

TEST(TintPulse, AtSpeedFiveItIsBlackAfterATenthOfAPulseAndGreyAgainAfterTwo) {
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    const float dt = 1.0f / 64.0f;
    const float step = 5.0f * dt;
    RiderEffects::Flick flick;  // full colour, falling
    float t = 0.0f;
    while (t < 0.2f - 1e-6f) {
        flick = RiderEffects::FlickStep(flick, 5.0f, dt);
        t += dt;
    }
    EXPECT_LE(RiderEffects::FlickColor(grey, flick.flickTime).r, 0.5f * step);
    while (t < 0.4f - 1e-6f) {
        flick = RiderEffects::FlickStep(flick, 5.0f, dt);
        t += dt;
    }
    EXPECT_TRUE(flick.isIncrease || flick.flickTime >= 1.0f);
    EXPECT_GE(RiderEffects::FlickColor(grey, flick.flickTime).r, 0.5f * (1.0f - 2.0f * step));
    // the colour never leaves black..grey, however far the time overshoots
    for (int i = 0; i < 200; ++i) {
        flick = RiderEffects::FlickStep(flick, 5.0f, dt);
        const engine::Color c = RiderEffects::FlickColor(grey, flick.flickTime);
        ASSERT_GE(c.r, 0.0f);
        ASSERT_LE(c.r, 0.5f);
        ASSERT_FLOAT_EQ(c.a, 1.0f);
        ASSERT_GT(flick.flickTime, -step - 1e-5f);
        ASSERT_LT(flick.flickTime, 1.0f + step + 1e-5f);
    }
}

TEST(Glow, CyclesBetweenItsBoundsAndTheGlowEasesAfterTheGuide) {
    const TronGlow::Settings settings{2.0f, 0.2f, 1.0f};
    TronGlow::State s{true, true, true, 0.2f, 0.2f};
    const float dt = 1.0f / 60.0f;
    int turns = 0;
    bool rising = s.isIncrease;
    for (int i = 0; i < 600; ++i) {
        const TronGlow::State next = TronGlow::Step(s, settings, dt);
        ASSERT_TRUE(next.isOn);
        if (next.isIncrease != rising) {
            ++turns;
            rising = next.isIncrease;
            // a turning frame changes neither power
            EXPECT_EQ(next.guideTronPower, s.guideTronPower);
            EXPECT_EQ(next.tronPower, s.tronPower);
        } else {
            EXPECT_NEAR(std::fabs(next.guideTronPower - s.guideTronPower), 2.0f * dt, 1e-5f);
            EXPECT_NEAR(next.tronPower - s.tronPower,
                        (next.guideTronPower - s.tronPower) * 3.0f * dt, 1e-5f);
        }
        ASSERT_LE(next.guideTronPower, 1.0f + 2.0f * dt + 1e-5f);
        ASSERT_GE(next.guideTronPower, 0.2f - 2.0f * dt - 1e-5f);
        s = next;
    }
    // 10 s at 2 per second is 20 units of travel over a span of 0.8 (0.2 to 1): 25 legs
    EXPECT_GE(turns, 23);
    EXPECT_LE(turns, 25);
}

TEST(Glow, AFadeOutStopsAtTheMinimumAndASwitchOffIsDarkAtOnce) {
    const TronGlow::Settings settings{2.0f, 0.2f, 1.0f};
    TronGlow::State s{true, true, true, 0.8f, 0.8f};
    s = TronGlow::FadeOut(s);
    EXPECT_TRUE(s.isOn);
    EXPECT_FALSE(s.isCycle);
    EXPECT_FALSE(s.isIncrease);
    int frames = 0;
    while (s.isOn && frames < 1000) {
        s = TronGlow::Step(s, settings, 1.0f / 60.0f);
        ++frames;
    }
    EXPECT_FALSE(s.isOn);
    EXPECT_NEAR(frames, 19, 1);  // 0.6 down at 2 per second, then the stopping frame
    EXPECT_LT(s.guideTronPower, 0.2f);
    EXPECT_GT(s.tronPower, 0.2f);  // the glow was still easing down when it stopped
    // once off, nothing moves
    EXPECT_EQ(TronGlow::Step(s, settings, 0.1f).tronPower, s.tronPower);

    const TronGlow::State dark = TronGlow::SwitchOff({true, true, true, 0.9f, 1.0f});
    EXPECT_FALSE(dark.isOn);
    EXPECT_EQ(dark.tronPower, 0.0f);
    EXPECT_EQ(dark.guideTronPower, 0.0f);
    EXPECT_EQ(TronGlow::Step(dark, {0.0f, 0.0f, 1.0f}, 0.1f).tronPower, 0.0f);
}

}  // namespace
