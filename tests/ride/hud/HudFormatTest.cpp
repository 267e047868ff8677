// What the ride HUD shows: the time label and when it flashes, the progress
// cursor, and the speed, boost and gold labels.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ride/hud/HudFormat.h"

namespace {

using namespace HudFormat;

// A whole value drops its decimal, so 9.96 rounds to 10.0 and shows as "10", and 0.01 shows as
// "0".
TEST(HudTimeLabel, ShowsAtMostOneDecimal) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // 4.25 is exact in binary, so "4.3" pins halves rounding up; rounding half to even would give
    // "4.2".
    for (const Case& c :
         {Case{12.34f, "12.3"}, Case{7.0f, "7"}, Case{9.96f, "10"}, Case{60.0f, "60"},
          Case{4.25f, "4.3"}, Case{0.01f, "0"}, Case{0.0f, "0"}, Case{20.0f, "20"}}) {
        EXPECT_EQ(TimeLabel(c.seconds), c.shown) << c.seconds;
    }
}

// The result is a change, not a state: None while already flashing keeps a per-frame caller from
// restarting the flash.
TEST(HudTimeLabel, FlashesFromFiveSecondsDownAndStopsAboveThem) {
    struct Case {
        bool isFlicking;
        float remain;
        FlashChange change;
    };
    // The threshold belongs to the flashing side: 5.0 starts it, and 5.001 is enough to stop it.
    for (const Case& c : {
             Case{false, 5.01f, FlashChange::None},
             Case{false, 5.0f, FlashChange::Start},  // in the frame the clock reaches 5.0
             Case{false, 0.0f, FlashChange::Start},
             Case{true, 5.0f, FlashChange::None},
             Case{true, 0.5f, FlashChange::None},
             Case{true, 20.0f, FlashChange::Stop},  // a revive
             Case{true, 5.001f, FlashChange::Stop},
         }) {
        EXPECT_EQ(TimeFlashChange(c.isFlicking, c.remain), c.change)
            << c.isFlicking << " " << c.remain;
    }
}

TEST(HudProgress, TheCursorIsClampedToTheBar) {
    struct Case {
        float progress, x;
    };
    // Inside the bar x is -250 + 500 × progress, so 0.25 gives -125. NaN has to land on the left
    // end; a bare std::clamp would let it through.
    for (const Case& c : {Case{1.3f, 250.0f}, Case{-0.1f, -250.0f}, Case{0.0f, -250.0f},
                          Case{0.5f, 0.0f}, Case{0.25f, -125.0f}, Case{1.0f, 250.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), -250.0f}}) {
        const glm::vec2 at = ProgressCursorPosition(c.progress);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.progress;
        EXPECT_FLOAT_EQ(at.y, 13.72f) << c.progress;
    }
}

TEST(HudLabels, SpeedInKmhBoostInPercentGoldInPlainDigits) {
    struct SpeedCase {
        float unitsPerSecond;
        const char* shown;
    };
    // Units per second times 3.6, with the fraction cut off: 27.77 gives 99.97 and shows 99. Exact
    // products such as 22.5 × 3.6 = 81 must not slip to 80 through float error.
    for (const SpeedCase& c :
         {SpeedCase{25.0f, "90km/h"}, SpeedCase{27.9f, "100km/h"}, SpeedCase{0.2f, "0km/h"},
          SpeedCase{0.0f, "0km/h"}, SpeedCase{27.77f, "99km/h"}, SpeedCase{45.0f, "162km/h"},
          SpeedCase{22.5f, "81km/h"}}) {
        EXPECT_EQ(SpeedLabel(c.unitsPerSecond), c.shown) << c.unitsPerSecond;
    }
    // The argument is already a percentage, not a 0 to 1 fraction.
    EXPECT_EQ(BoostLabel(0), "0%");
    EXPECT_EQ(BoostLabel(100), "100%");
    EXPECT_EQ(GoldLabel(0), "0");
    EXPECT_EQ(GoldLabel(12345), "12345");  // no group separators
}

}  // namespace
