// The numbers of the pads and hazards: proximity distances, the coin arc over a
// jump board, the spin phase, the stone weight's swing, the wheat group's push
// and where the charging truck and bison meet the rider.

#include <gtest/gtest.h>

#include <cmath>

#include "ride/track/HazardMotion.h"

namespace {

using namespace HazardMotion;

TEST(CoinArc, ElevenCoinsForTopSpeedFortyRiseToFiveAndSpanOneSecondOfTravel) {
    // The table fits 2.5 + 2.5 · sin(18° · i) for coin i. Coin 2 gives 2.5 + 2.5 · 0.588 = 3.97,
    // and coin 5, at 90°, gives the peak of 5.
    const float heights[] = {2.5f,  3.27f, 3.97f, 4.52f, 4.88f, 5.0f,
                             4.88f, 4.52f, 3.97f, 3.27f, 2.5f};
    const std::vector<glm::vec3> arc = CoinArcPositions(11, 40.0f);
    ASSERT_EQ(arc.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_FLOAT_EQ(arc[i].x, 0.0f) << "coin " << i;
        // The table is rounded to two decimals, hence a tolerance of half a hundredth.
        EXPECT_NEAR(arc[i].y, heights[i], 0.005f) << "coin " << i;
        // The first coin lies one gap ahead, not at 0. Ten gaps of 4 lead from z = 4 to z = 44,
        // which is 40 units or one second at top speed.
        EXPECT_NEAR(arc[i].z, 4.0f * static_cast<float>(i + 1), 1e-4f) << "coin " << i;
    }
}

TEST(CoinArc, SpacingFollowsTheTopSpeedAndTheNumberOfCoins) {
    struct Case {
        int coins;
        float maxVelocity;
        float firstZ, lastZ;
    };
    // The gap is the top speed divided by one less than the coins, and the last coin lies as many
    // gaps out as there are coins. Six coins at 40 give 40 / 5 = 8, so they run from 8 to 6 · 8 =
    // 48.
    for (const Case& c : {Case{11, 30.0f, 3.0f, 33.0f}, Case{11, 52.0f, 5.2f, 57.2f},
                          Case{6, 40.0f, 8.0f, 48.0f}, Case{2, 40.0f, 40.0f, 80.0f}}) {
        const std::vector<glm::vec3> arc = CoinArcPositions(c.coins, c.maxVelocity);
        ASSERT_EQ(static_cast<int>(arc.size()), c.coins);
        EXPECT_NEAR(arc.front().z, c.firstZ, 1e-4f) << c.coins << " coins at " << c.maxVelocity;
        EXPECT_NEAR(arc.back().z, c.lastZ, 1e-4f) << c.coins << " coins at " << c.maxVelocity;
        EXPECT_FLOAT_EQ(arc.front().y, 2.5f);
    }
    // a lone coin must not divide by zero: it sits one second of travel ahead
    const glm::vec3 lone = CoinArcPosition(0, 1, 40.0f);
    EXPECT_TRUE(std::isfinite(lone.z));
    EXPECT_FLOAT_EQ(lone.z, 40.0f);
    EXPECT_TRUE(CoinArcPositions(0, 40.0f).empty());
}

TEST(SpinPhase, PickupsFiftyUnitsApartTurnOneSecondApart) {
    EXPECT_FLOAT_EQ(SpinPhase(0.0f), 0.0f);
    // The phase is z / 50, so 150 and 100 give 3 and 2.
    EXPECT_FLOAT_EQ(SpinPhase(150.0f) - SpinPhase(100.0f), 1.0f);
    // 1234 / 50 = 24.68: the whole turns are kept, not wrapped off.
    EXPECT_FLOAT_EQ(SpinPhase(1234.0f), 24.68f);
}

TEST(Proximity, FiresWhenTheRiderIsLeadTimeSecondsAwayAtTopSpeedOrPastIt) {
    struct Case {
        const char* what;
        float maxVelocity, leadTime;
        float distance;  // expected trigger distance
    };
    // Each distance is top speed times lead time, so the expected values also pin the named
    // constants: 60 / 40 = 1.5 s for the trap pad, 150 / 30 = 5 s for the stone weight, 108 / 36 =
    // 3 s for the lava and 48 / 32 = 1.5 s for the wheat.
    for (const Case& c : {Case{"flame thrower, lead 1", 30.0f, 1.0f, 30.0f},
                          Case{"trap pad", 40.0f, trapPadLeadTime, 60.0f},
                          Case{"stone weight", 30.0f, stoneWeightLeadTime, 150.0f},
                          Case{"collapsing lava", 36.0f, collapsedLavaLeadTime, 108.0f},
                          Case{"wheat group", 32.0f, wheatGroupDefaultLeadTime, 48.0f}}) {
        const float d = TriggerDistance(c.maxVelocity, c.leadTime);
        EXPECT_FLOAT_EQ(d, c.distance) << c.what;
        const float hazardZ = 500.0f;
        EXPECT_FALSE(IsWithinTrigger(hazardZ - d - 0.5f, hazardZ, d)) << c.what;
        // The bound is strict. For the trap pad the trigger lies at 500 - 60 = 440: a rider at 440
        // does not fire it, one at 440.01 does.
        EXPECT_FALSE(IsWithinTrigger(hazardZ - d, hazardZ, d)) << c.what << ": exactly at it";
        EXPECT_TRUE(IsWithinTrigger(hazardZ - d + 0.01f, hazardZ, d)) << c.what;
        // There is no far limit, so a rider who passes the hazard between two checks still fires
        // it.
        EXPECT_TRUE(IsWithinTrigger(hazardZ + 20.0f, hazardZ, d)) << c.what << ": rider past";
    }
}

TEST(StoneWeight, SwingsFortyDegreesEachWayWithATwoSecondPeriod) {
    struct Case {
        float seconds, angle;
    };
    // The expected angles follow 40 · sin(180° · seconds). After 1/6 s that is 40 · sin 30° = 20,
    // a point that a straight-line swing would miss.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 40.0f}, Case{1.0f, 0.0f}, Case{1.5f, -40.0f},
                          Case{2.0f, 0.0f}, Case{2.5f, 40.0f}, Case{1.0f / 6.0f, 20.0f}}) {
        // advance frame by frame as the component does
        float phase = 0.0f;
        // Rounding matters for 1/6 s: the product may fall just under 10, and truncating would
        // lose a frame.
        const int frames = static_cast<int>(std::lround(c.seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            phase = StoneWeightPhaseStep(phase, 1.0f / 60.0f);
        }
        // Up to 150 small steps are summed, so the angle is compared with a tolerance and not
        // exactly.
        EXPECT_NEAR(StoneWeightAngle(phase), c.angle, 1e-3f) << "after " << c.seconds << " s";
    }
    // the phase goes on growing; the angle stays within ±40
    for (float phase = 0.0f; phase < 2000.0f; phase += 7.3f) {
        EXPECT_LE(std::fabs(StoneWeightAngle(phase)), 40.0f);
    }
}

TEST(WheatGroup, MovesTowardTheOtherSideOfTheRoad) {
    struct Case {
        float x, vx;
    };
    // Zero counts with the negative side: 0.01 still moves left, while exactly 0 moves right. A
    // group on the centre line thus never gets a zero velocity.
    for (const Case& c :
         {Case{2.0f, -15.0f}, Case{0.01f, -15.0f}, Case{0.0f, 15.0f}, Case{-3.0f, 15.0f}}) {
        const glm::vec3 v = WheatVelocity(c.x);
        EXPECT_FLOAT_EQ(v.x, c.vx) << "from x = " << c.x;
        EXPECT_FLOAT_EQ(v.y, 0.0f);
        EXPECT_FLOAT_EQ(v.z, 0.0f);
    }
}

// Rider and charger frame by frame: where do they meet, and when?
struct Meeting {
    float seconds;  // from the charger's start
    float z;
};
// The order in a frame is fixed: the rider moves, then the charger either checks its start or
// takes a step. In the frame it starts it does not move yet, so seconds counts only frames in
// which it travels.
Meeting RideUntilMeeting(float originZ, float chargerVelocity, float topSpeed, float riderSpeed) {
    // 1/64 is a power of two, so adding it up brings no rounding error into the time.
    const float dt = 1.0f / 64.0f;
    float chargerZ = originZ + ChargeStartOffset(chargerVelocity);
    float riderZ = 0.0f;
    bool running = false;
    float seconds = 0.0f;
    for (int frame = 0; frame < 100000; ++frame) {
        riderZ += riderSpeed * dt;
        if (!running) {
            running = ChargeShouldStart(originZ, riderZ, topSpeed);
        } else {
            chargerZ = ChargeStep(chargerZ, chargerVelocity, dt);
            seconds += dt;
        }
        // Both move in whole frames, so they may already overlap when this is noticed, by at most
        // one frame of their joint travel.
        if (running && chargerZ <= riderZ) {
            return {seconds, chargerZ};
        }
    }
    // The negative time means that they never met within the frame limit. Callers must check it,
    // because the z of 0 looks like a real place.
    return {-1.0f, 0.0f};
}

TEST(Charge, TruckAndBisonMeetATopSpeedRiderWhereTheyWerePlaced) {
    struct Case {
        float chargerVelocity, topSpeed;
    };
    // Take 10 against 30 with a lead of 2.5 s: the charger waits at 800 + 25 = 825 and starts when
    // the rider passes 800 - 75 = 725. The gap of 100 closes at 40 a second, so they meet after
    // 2.5 s at 800.
    for (const Case& c : {Case{10.0f, 30.0f}, Case{bisonVelocity, 40.0f}, Case{50.0f, 25.0f},
                          Case{bisonVelocity, 30.0f}}) {
        const float origin = 800.0f;
        const Meeting m = RideUntilMeeting(origin, c.chargerVelocity, c.topSpeed, c.topSpeed);
        const float frameTravel = (c.chargerVelocity + c.topSpeed) / 64.0f;
        // The tolerance is two frames, since both the start and the meeting are only noticed at
        // the next frame.
        EXPECT_NEAR(m.seconds, chargeLeadTime, 1.0f / 32.0f)
            << c.chargerVelocity << " against " << c.topSpeed;
        EXPECT_NEAR(m.z, origin, frameTravel) << c.chargerVelocity << " against " << c.topSpeed;
    }
    // the bison waits 60 units down the track
    EXPECT_FLOAT_EQ(ChargeStartOffset(bisonVelocity), 60.0f);
}

TEST(Charge, ARiderBelowTopSpeedMeetsTheChargerBeforeItsPlace) {
    const float origin = 800.0f;
    // The start still assumes a top speed of 40, so the charger leaves 850 when the rider passes
    // 700. At 30 the rider closes the 150 with it at 50 a second: 3 s, and they meet at 790.
    const Meeting m = RideUntilMeeting(origin, 20.0f, 40.0f, 0.75f * 40.0f);
    // This rules out the no-meeting result first; its z of 0 would pass the next check.
    ASSERT_GT(m.seconds, 0.0f);
    EXPECT_LT(m.z, origin - 5.0f);
}

TEST(Horn, HonksOnceATenthOfASecondAfterTheTruckStarts) {
    float cool = hornStartDelay;
    int honks = 0;
    int firstHonkFrame = -1;
    // Two minutes of frames. The cool time set by the honk must outlast them, or there would be a
    // second honk.
    for (int frame = 1; frame <= 64 * 120; ++frame) {
        const HornFrame h = HornStep(cool, 1.0f / 64.0f);
        // HornStep takes the remaining time and returns the new one, so the caller has to carry it
        // into the next frame.
        cool = h.hornCoolTime;
        if (h.honk) {
            ++honks;
            if (firstHonkFrame < 0) {
                firstHonkFrame = frame;
            }
        }
    }
    EXPECT_EQ(honks, 1);
    EXPECT_EQ(firstHonkFrame, 7);  // 6/64 s is still short of 0.1 s, 7/64 s is past it
}

}  // namespace
