// The session's clock, penalties, progress, the stages that open the tutorial or
// check for the shield offer, and what a clear pays.

#include <gtest/gtest.h>

#include "ride/session/SessionClock.h"

namespace {

using namespace SessionClock;

// Calls the session's rules as plain functions on hand-picked numbers, with no world, scene or
// stored profile around them. Each function takes the state it needs and returns the new one, so
// the run of five crashes has to feed the returned count and clock into the next call itself. The
// other tests mostly walk tables of cases, where a row holds the input beside the expected result
// and stands alone.
TEST(CrashPenalty, CostsOneTwoThenThreeSecondsAndNeverEmptiesTheClock) {
    int count = 0;
    float remain = 60.0f;
    const float expected[] = {59.0f, 57.0f, 54.0f, 51.0f, 48.0f};
    const int expectedCount[] = {1, 2, 3, 3, 3};
    for (int i = 0; i < 5; ++i) {
        const Penalty p = CrashPenalty(count, remain);
        EXPECT_EQ(p.crashCount, expectedCount[i]);
        EXPECT_FLOAT_EQ(p.remainGameTime, expected[i]);
        count = p.crashCount;
        remain = p.remainGameTime;
    }
    EXPECT_FLOAT_EQ(CrashPenalty(0, 0.5f).remainGameTime, 0.01f);
    EXPECT_FLOAT_EQ(CrashPenalty(2, 2.5f).remainGameTime, 0.01f);
    EXPECT_FLOAT_EQ(CrashPenalty(3, 0.01f).remainGameTime, 0.01f);
    // after a revive the count starts again from 0
    EXPECT_FLOAT_EQ(CrashPenalty(0, 20.0f).remainGameTime, 19.0f);
}

// Tick returns the clock after the frame and whether it ran out in it. 0.01 less 1/60 would be
// about −0.007, but the clock must read 0 and never a negative time.
TEST(Countdown, RunsOutInTheFrameThatReachesZeroAndReadsZeroThen) {
    struct Case {
        float remain, dt, after;
        bool timeOver;
    };
    for (const Case& c :
         {Case{10.0f, 0.25f, 9.75f, false},
          Case{0.01f, 1.0f / 60.0f, 0.0f, true},  // the frame after a floored penalty
          Case{0.01f, 0.01f, 0.0f, true},         // landing exactly on 0 also runs out
          Case{0.5f, 1.0f / 3.0f, 0.5f - 1.0f / 3.0f, false}, Case{0.2f, 1.0f / 3.0f, 0.0f, true},
          Case{5.0f, 0.0f, 5.0f, false}}) {  // time scale 0
        const Countdown t = Tick(c.remain, c.dt);
        EXPECT_FLOAT_EQ(t.remainGameTime, c.after) << c.remain << " − " << c.dt;
        EXPECT_EQ(t.isTimeOver, c.timeOver) << c.remain << " − " << c.dt;
    }
}

// A rider 20 units before the start of a 200 unit stage has progress −0.1; a length of 0 must give
// 0, not a division by zero.
TEST(Progress, IsRiderZOverTheLengthUnclampedAndClampedOnlyForDisplay) {
    EXPECT_FLOAT_EQ(Progress(50.0f, 200.0f), 0.25f);
    EXPECT_FLOAT_EQ(Progress(260.0f, 200.0f), 1.3f);
    EXPECT_FLOAT_EQ(Progress(-20.0f, 200.0f), -0.1f);
    EXPECT_FLOAT_EQ(Progress(10.0f, 0.0f), 0.0f);  // before the stage has a length
    EXPECT_FLOAT_EQ(ClampedProgress(1.3f), 1.0f);
    EXPECT_FLOAT_EQ(ClampedProgress(-0.1f), 0.0f);
    EXPECT_FLOAT_EQ(ClampedProgress(0.4f), 0.4f);
}

// Stages count from 0, so the rows for 9 and 10 pin the edge of the first ten. With another theme
// or difficulty the shield check already applies at stage 0.
TEST(StageRules, TutorialOnTheVeryFirstStageShieldCheckBeyondTheFirstTen) {
    struct Case {
        int theme, difficulty, stage;
        bool tutorial, shield;
    };
    for (const Case& c :
         {Case{0, 0, 0, true, false}, Case{0, 0, 3, false, false}, Case{0, 0, 9, false, false},
          Case{0, 0, 10, false, true}, Case{0, 0, 19, false, true}, Case{0, 1, 0, false, true},
          Case{1, 0, 0, false, true}, Case{1, 2, 12, false, true}}) {
        EXPECT_EQ(IsTutorialStage(c.theme, c.difficulty, c.stage), c.tutorial)
            << c.theme << "/" << c.difficulty << "/" << c.stage;
        EXPECT_EQ(ChecksShieldOffer(c.theme, c.difficulty, c.stage), c.shield)
            << c.theme << "/" << c.difficulty << "/" << c.stage;
    }
}

// The three flags mean cleared, cleared without a crash, and star collected, in that order.
TEST(Clear, SetsTheMissionFlagsAndPaysEveryNewOneOnce) {
    struct Case {
        MissionFlags before;
        bool crashed, star;
        MissionFlags after;
        int stars;
    };
    const Case cases[] = {
        {{false, false, false}, false, true, {true, true, true}, 3},    // first clean clear
        {{true, true, true}, false, true, {true, true, true}, 0},       // again: nothing new
        {{false, false, false}, true, false, {true, false, false}, 1},  // with a crash
        {{true, false, false}, false, false, {true, true, false}, 1},   // a later clean ride
        {{true, true, false}, true, true, {true, true, true}, 1},       // a flag never clears
        {{false, false, true}, true, false, {true, false, true}, 1},
    };
    for (const Case& c : cases) {
        const MissionFlags after = ClearFlags(c.before, c.crashed, c.star);
        EXPECT_EQ(after, c.after);
        // Pays for flags set now that were not set before: {true, false, false} to {true, true,
        // false} is one new flag, so 1 star and 500 gold.
        const Payout p = MissionPayout(c.before, after, 500);
        EXPECT_EQ(p.star, c.stars);
        EXPECT_EQ(p.gold, c.stars * 500);
    }
}

}  // namespace
