// The rider's per-frame rules, checked against the numbers of the ride design:
// steering approach, jump flight, slides, gold, speed, camera follow bands and
// keyboard steering.

#include <gtest/gtest.h>

#include <cmath>

#include "ride/rider/RiderMotion.h"

namespace {

using namespace RiderMotion;

// Handling times dt must stay below 1 in these cases, or the shrink factor of the last unit would
// no longer be positive.
struct SteerCase {
    float handling;
    float dt;
};

class SteeringApproach : public testing::TestWithParam<SteerCase> {};

TEST_P(SteeringApproach, FullHandlingSpeedBeyondOneUnitThenExponentialWithoutOvershoot) {
    const auto [handling, dt] = GetParam();
    // Both directions run through the same checks. Multiplying by dir turns a leftward movement
    // into a positive one.
    for (const float dir : {1.0f, -1.0f}) {
        const float target = dir * 4.5f;
        float x = 0.0f;
        int frames = 0;
        // more than one unit away: exactly handling units per second
        while (std::fabs(target - x) - handling * dt >= 1.0f) {
            // The loop condition subtracts a whole step, so each step taken here ends at least one
            // unit from the target. With handling 8 at 1/60 s a step is 0.133, and 26 of them
            // shrink the gap from 4.5 to 1.033.
            const float next = SteerStep(x, target, handling, dt);
            EXPECT_NEAR(next - x, dir * handling * dt, 1e-5f) << "frame " << frames;
            x = next;
            ++frames;
        }
        EXPECT_NEAR(std::fabs(x), static_cast<float>(frames) * handling * dt, 1e-3f);
        // skip the one frame that crosses the one-unit line
        x = SteerStep(x, target, handling, dt);
        // In the same example the skipped frame takes the gap from 1.033 to 0.9. The next one
        // multiplies it by 0.867, giving 0.78.
        ASSERT_LT(std::fabs(target - x), 1.0f);
        // within the last unit the gap shrinks by the factor (1 − handling × dt) a frame
        for (int i = 0; i < 600; ++i) {
            const float gap = target - x;
            x = SteerStep(x, target, handling, dt);
            const float newGap = target - x;
            EXPECT_NEAR(newGap, gap * (1.0f - handling * dt), 1e-5f) << "frame " << i;
            // The gap keeps its sign as long as the bike has not passed the target. Zero is
            // allowed, because rounding may close the gap completely.
            ASSERT_GE(newGap * dir, 0.0f) << "overshot the target at frame " << i;
        }
        EXPECT_NEAR(x, target, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(HandlingAndFrameRates, SteeringApproach,
                         testing::Values(SteerCase{8.0f, 1.0f / 60.0f},
                                         SteerCase{12.5f, 1.0f / 60.0f},
                                         SteerCase{6.0f, 1.0f / 30.0f}, SteerCase{10.0f, 0.02f}));

TEST(Steering, ALongFrameStopsAtTheTargetAndNoMovementWhenOnIt) {
    // step 0.2 × 10 × 0.5 = 1 would carry the bike 0.5 past the target
    EXPECT_FLOAT_EQ(SteerStep(0.0f, 0.5f, 10.0f, 0.2f), 0.5f);
    EXPECT_FLOAT_EQ(SteerStep(0.0f, -0.5f, 10.0f, 0.2f), -0.5f);
    // beyond one unit, a step larger than the gap also stops on it
    EXPECT_FLOAT_EQ(SteerStep(0.0f, 2.0f, 30.0f, 0.1f), 2.0f);
    // With no gap there is no direction to steer in, and the position must come back unchanged,
    // also when dt is 0.
    EXPECT_FLOAT_EQ(SteerStep(1.25f, 1.25f, 10.0f, 1.0f / 60.0f), 1.25f);
    EXPECT_FLOAT_EQ(SteerStep(2.0f, 2.0f, 10.0f, 0.0f), 2.0f);
}

TEST(Steering, LeanFollowsThreeTimesTheOffsetWithAClampedFactor) {
    // The factor is twice handling times dt, at most 1, and the lean moves by that share toward
    // three times the offset. In the third case it is 0.2, so 2 + 0.2 × (-3 - 2) gives 1.
    struct Case {
        float lean, offset, handling, dt, expected;
    };
    for (const Case& c : {Case{0.0f, 1.0f, 5.0f, 0.05f, 1.5f},     // factor 0.5
                          Case{0.0f, 1.0f, 10.0f, 0.1f, 3.0f},     // factor 2 clamped to 1
                          Case{2.0f, -1.0f, 5.0f, 0.02f, 1.0f},    // factor 0.2 toward −3
                          Case{1.0f, 0.0f, 10.0f, 0.0f, 1.0f}}) {  // paused: unchanged
        EXPECT_NEAR(LeanStep(c.lean, c.offset, c.handling, c.dt), c.expected, 1e-5f);
    }
}

TEST(Jump, FlightAndPeakFollowFromTakeOffSpeedAndGravity) {
    // The height is 15t - 13t². It returns to 0 at 15/13 s and peaks halfway, and at 0.5 s it is
    // 7.5 - 3.25 = 4.25.
    EXPECT_FLOAT_EQ(JumpFlightTime(), 15.0f / 13.0f);
    EXPECT_FLOAT_EQ(JumpPeakTime(), 15.0f / 26.0f);
    EXPECT_FLOAT_EQ(JumpPeakHeight(), 225.0f / 52.0f);
    EXPECT_FLOAT_EQ(JumpHeight(15.0f / 26.0f), 225.0f / 52.0f);
    EXPECT_NEAR(JumpHeight(15.0f / 13.0f), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(JumpHeight(0.5f), 4.25f);
    EXPECT_FLOAT_EQ(JumpHeight(0.0f), 0.0f);
}

// The parameter is the length of a frame in seconds.
class JumpFrames : public testing::TestWithParam<float> {};

TEST_P(JumpFrames, LandsExactlyOnTheRoadInTheFirstFrameAfterTheFlight) {
    const float dt = GetParam();
    const float flight = 15.0f / 13.0f;
    float jumpTime = 0.0f;
    float peak = 0.0f;
    int frame = 0;
    JumpFrame f;
    do {
        const float timeBefore = jumpTime;
        // StepJump keeps no state of its own. It gives the height for the time passed in and
        // returns the advanced time, which the caller must hand back in the next frame.
        f = StepJump(jumpTime, dt);
        ASSERT_GE(f.height, 0.0f) << "below the road at frame " << frame;
        if (f.landed) {
            EXPECT_EQ(f.height, 0.0f);
            EXPECT_EQ(f.jumpTime, 0.0f);
            // Landing is decided by the time before the step, so it falls within one frame after
            // the flight ends. The small margins allow for rounding in the summed time.
            EXPECT_GT(timeBefore, flight - 1e-4f);
            EXPECT_LE(timeBefore, flight + dt + 1e-4f);
        } else {
            EXPECT_LE(timeBefore, flight + 1e-4f) << "still airborne after the flight";
        }
        peak = std::max(peak, f.height);
        jumpTime = f.jumpTime;
        ++frame;
    } while (!f.landed && frame < 10000);
    ASSERT_TRUE(f.landed);
    EXPECT_LE(peak, 225.0f / 52.0f + 1e-4f);
    // The nearest frame is at most dt/2 from the peak and so loses at most 13 × (dt/2)², a quarter
    // of the margin allowed here.
    EXPECT_GT(peak, 225.0f / 52.0f - 13.0f * dt * dt);  // the frame nearest the peak
}

// The frame of 1/3 s checks that a jump of only a few steps still lands at exactly 0.
INSTANTIATE_TEST_SUITE_P(FrameRates, JumpFrames,
                         testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 0.02f, 1.0f / 144.0f,
                                         1.0f / 3.0f));

TEST(Jump, AtSixtyFramesASecondTheBikeLandsSeventyFramesAfterTakeOff) {
    // the take-off frame is height 0 (t = 0), frame 69 (t = 1.15) the last one above the
    // road, frame 70 (t = 1.1667 > 15/13) the landing
    float jumpTime = 0.0f;
    for (int frame = 0; frame < 70; ++frame) {
        const JumpFrame f = StepJump(jumpTime, 1.0f / 60.0f);
        // In the last pass, at t = 1.15, the bike is still about 0.06 above the road, so landing
        // there would be one frame too early.
        ASSERT_FALSE(f.landed) << frame;
        jumpTime = f.jumpTime;
    }
    EXPECT_TRUE(StepJump(jumpTime, 1.0f / 60.0f).landed);
}

TEST(Slide, ThrowsThreeUnitsTowardTheSteeringSideWithinTheRoad) {
    // The slide target is x plus or minus 3, cut to the road: from 3 to the right it would be 6
    // and becomes 4.5. The yaw has the opposite sign to the direction of the throw.
    struct Case {
        float x, target, slideTarget, yaw;
    };
    for (const Case& c : {Case{0.0f, 2.0f, 3.0f, -45.0f},   // steering right
                          Case{0.0f, -2.0f, -3.0f, 45.0f},  // steering left
                          Case{1.0f, 1.0f, -2.0f, 45.0f},   // straight counts as left
                          Case{3.0f, 4.0f, 4.5f, -45.0f},   // limited to the right edge
                          Case{-3.0f, -4.5f, -4.5f, 45.0f}, Case{4.5f, 4.5f, 1.5f, 45.0f}}) {
        EXPECT_FLOAT_EQ(SlideTarget(c.x, c.target), c.slideTarget) << c.x << " → " << c.target;
        EXPECT_FLOAT_EQ(SlideYaw(c.x, c.target), c.yaw) << c.x << " → " << c.target;
    }
}

TEST(Gold, ExtraGoldIsTruncatedBeforeItIsAdded) {
    struct Case {
        int amount;
        float extra;
        int expected;
    };
    // A fraction never earns a coin: 0.99 adds nothing, and 2.7 adds 2.
    for (const Case& c : {Case{1, 0.0f, 1}, Case{1, 2.7f, 3}, Case{1, 0.99f, 1}, Case{1, 2.0f, 3},
                          Case{5, 1.5f, 6}}) {
        EXPECT_EQ(GoldWithExtra(c.amount, c.extra), c.expected) << c.amount << " + " << c.extra;
    }
}

TEST(Speed, ClimbsByTheAccelerationToTheCapAndDropsToItAfterABoost) {
    EXPECT_FLOAT_EQ(CruiseVelocity(22.5f, 5.0f, 30.0f, 1.0f), 27.5f);
    // A full second would bring the speed to 32.5, so the cap cuts it to 30.
    EXPECT_FLOAT_EQ(CruiseVelocity(27.5f, 5.0f, 30.0f, 1.0f), 30.0f);
    // A speed above the cap falls to it in a single frame and is not slowed down gradually.
    EXPECT_FLOAT_EQ(CruiseVelocity(45.0f, 5.0f, 30.0f, 1.0f / 60.0f), 30.0f);
    EXPECT_FLOAT_EQ(CruiseVelocity(30.0f, 5.0f, 30.0f, 0.0f), 30.0f);
    EXPECT_FLOAT_EQ(ClampToRoad(7.0f), 4.5f);
    EXPECT_FLOAT_EQ(ClampToRoad(-7.0f), -4.5f);
    EXPECT_FLOAT_EQ(ClampToRoad(1.25f), 1.25f);
}

TEST(CameraFollow, BandsDependOnTopSpeedAndTheFactorGlidesAtFivePerSecond) {
    EXPECT_FLOAT_EQ(FollowFactorMin(25.0f), 5.0f);
    EXPECT_FLOAT_EQ(FollowFactorMax(25.0f), 15.0f);
    // The band is always 10 wide in these cases, and 20 more units of top speed raise both ends by
    // 3.
    EXPECT_FLOAT_EQ(FollowFactorMin(45.0f), 8.0f);
    EXPECT_FLOAT_EQ(FollowFactorMax(45.0f), 18.0f);
    // the created value 5 is pulled into the band of a fast bike at once
    EXPECT_FLOAT_EQ(FollowFactorStep(5.0f, 45.0f, false, 1.0f / 60.0f), 8.0f);
    float f = 8.0f;
    for (int i = 0; i < 60; ++i) {
        // Each boosted frame adds 5/60, so sixty of them lead from 8 to 13.
        f = FollowFactorStep(f, 45.0f, true, 1.0f / 60.0f);
    }
    EXPECT_NEAR(f, 13.0f, 1e-3f);  // one second of boost: +5
    for (int i = 0; i < 240; ++i) {
        // Another four seconds would add 20 and reach 33, but the factor stops at the upper end of
        // the band.
        f = FollowFactorStep(f, 45.0f, true, 1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(f, 18.0f);
    f = FollowFactorStep(f, 45.0f, false, 0.5f);
    // Without a boost the factor glides down at the same rate: half a second takes off 2.5.
    EXPECT_FLOAT_EQ(f, 15.5f);
}

TEST(KeyboardSteering, MovesTheTargetByTheHandlingRateWithinTheRoad) {
    struct Case {
        float target;
        int direction;
        float handling, dt, expected;
    };
    // The target moves by direction × handling × dt, here one unit, and is then kept on the road:
    // 4.4 would become 5.4 and ends at 4.5. With no direction or no time it stays where it is.
    for (const Case& c : {Case{0.0f, 1, 10.0f, 0.1f, 1.0f}, Case{0.0f, -1, 10.0f, 0.1f, -1.0f},
                          Case{4.4f, 1, 10.0f, 0.1f, 4.5f}, Case{-4.5f, -1, 10.0f, 0.1f, -4.5f},
                          Case{2.0f, 0, 10.0f, 0.1f, 2.0f}, Case{2.0f, 1, 10.0f, 0.0f, 2.0f}}) {
        EXPECT_FLOAT_EQ(KeyboardSteerTarget(c.target, c.direction, c.handling, c.dt), c.expected);
    }
}

}  // namespace
