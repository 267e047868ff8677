// The chase camera's numbers: how its z trails the rider and how far back it
// settles, the reach of a shake, the orbit view's aim, the boost lens's easing,
// and the grey fade of a time-out over real time.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "ride/effects/CameraMotion.h"

namespace {

using namespace CameraMotion;

TEST(CameraTrail, AimsElevenUnitsBehindTheRiderWithTheFactorClamped) {
    struct Case {
        float cameraZ, targetZ, shakeZ, followFactor, dt, expected;
    };
    for (const Case& c : {
             Case{0.0f, 11.0f, 0.0f, 5.0f, 0.1f, 0.0f},     // already 11 behind
             Case{0.0f, 31.0f, 0.0f, 5.0f, 0.1f, 10.0f},    // half way to 20
             Case{-11.0f, 0.0f, 0.2f, 5.0f, 0.1f, -10.9f},  // the shake moves the aim point
             Case{0.0f, 31.0f, 0.0f, 15.0f, 0.1f, 20.0f},   // factor 1.5 is clamped to 1
             Case{5.0f, 31.0f, 0.0f, 15.0f, 0.0f, 5.0f},    // a frozen frame does not move it
         }) {
        EXPECT_FLOAT_EQ(TrailZ(c.cameraZ, c.targetZ, c.shakeZ, c.followFactor, c.dt), c.expected)
            << c.cameraZ << " " << c.targetZ << " " << c.followFactor << " " << c.dt;
    }
}

TEST(CameraTrail, SettlesFurtherBackTheFasterTheRiderAndTheLooserTheFactor) {
    const float dt = 1.0f / 60.0f;
    struct Case {
        float speed, followFactor;
    };
    float previousLag = 0.0f;
    for (const Case& c : {Case{30.0f, 15.75f}, Case{30.0f, 5.75f}, Case{45.0f, 5.75f}}) {
        float riderZ = 0.0f;
        float cameraZ = -11.0f;
        for (int i = 0; i < 600; ++i) {
            riderZ += c.speed * dt;
            cameraZ = TrailZ(cameraZ, riderZ, 0.0f, c.followFactor, dt);
        }
        // the lag beyond 11 units: v × (1 − k) / followFactor with k = dt × followFactor
        const float lag = riderZ - trailDistance - cameraZ;
        const float k = dt * c.followFactor;
        EXPECT_NEAR(lag, c.speed * (1.0f - k) / c.followFactor, 1e-3f) << c.speed;
        EXPECT_GT(lag, previousLag);
        previousLag = lag;
    }
}

TEST(CameraShake, OffsetsStayWithinThreeTenthsAndReachTowardIt) {
    engine::Random::InitState(7);
    float longest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 offset = ShakeOffset(engine::Random::insideUnitSphere());
        const float length = glm::length(offset);
        ASSERT_LE(length, 0.3f + 1e-6f);
        longest = std::max(longest, length);
    }
    EXPECT_GT(longest, 0.28f);
    EXPECT_EQ(ShakeOffset(glm::vec3(0.0f, 0.0f, -1.0f)), glm::vec3(0.0f, 0.0f, -0.3f));
}

TEST(CameraOrbit, DriftsBesideTheTargetAndLooksAtIt) {
    glm::vec3 position(0.0f, 6.0f, -11.0f);
    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    const glm::vec3 target(1.0f, 0.0f, 20.0f);
    for (int i = 0; i < 600; ++i) {
        const OrbitPose pose = OrbitStep(position, forward, target, 1.0f / 60.0f);
        position = pose.position;
        forward = pose.forward;
    }
    EXPECT_NEAR(glm::distance(position, target + orbitOffset), 0.0f, 1e-3f);
    const glm::vec3 look = LookRotation(forward) * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::distance(look, glm::normalize(target - position)), 0.0f, 1e-3f);
    // every direction round the compass and up and down
    for (const glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(-1, -1, 0.5f), glm::vec3(0, 0, -1),
                                glm::vec3(0.3f, 2, 1)}) {
        const glm::vec3 seen = LookRotation(dir) * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(glm::distance(seen, glm::normalize(dir)), 0.0f, 1e-5f);
    }
}

TEST(BoostLens, ComesInOverThreeTenthsGoesOverEightTenthsEasedAtBothEnds) {
    struct Case {
        float progress, eased;
    };
    for (const Case& c :
         {Case{0.0f, 0.0f}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f}, Case{0.75f, 0.84375f},
          Case{1.0f, 1.0f}, Case{1.2f, 1.0f}, Case{-0.1f, 0.0f}}) {
        const Lens lens = BoostLens(c.progress);
        EXPECT_FLOAT_EQ(lens.fieldOfViewOffset, boostFieldOfViewWiden * c.eased) << c.progress;
        EXPECT_EQ(lens.eyeOffset, boostEyeOffset * c.eased) << c.progress;
    }
    struct Run {
        bool boosting;
        float from;
        int frames;  // of 1/60 s to the far end
    };
    for (const Run& r : {Run{true, 0.0f, 18}, Run{false, 1.0f, 48}}) {
        float progress = r.from;
        int frames = 0;
        while (progress != (r.boosting ? 1.0f : 0.0f) && frames < 1000) {
            progress = BoostLensStep(progress, r.boosting, 1.0f / 60.0f);
            ++frames;
        }
        EXPECT_GE(frames, r.frames) << r.boosting;
        EXPECT_LE(frames, r.frames + 1) << r.boosting;
    }
    EXPECT_EQ(BoostLensStep(0.4f, true, 0.0f), 0.4f);  // a frozen game holds the lens
}

TEST(GreyFade, TakesHalfASecondOfRealTimeEachWay) {
    struct Case {
        float dt;
        int frames;
    };
    for (const Case& c : {Case{1.0f / 60.0f, 30}, Case{1.0f / 30.0f, 15}, Case{0.1f, 5}}) {
        float d = 1.0f;
        int frames = 0;
        while (d > 0.0f) {
            d = FadeStep(d, c.dt);
            ++frames;
        }
        // the last step may land a hair above 0 from rounding and take one frame more
        EXPECT_GE(frames, c.frames) << c.dt;
        EXPECT_LE(frames, c.frames + 1) << c.dt;
    }
}

TEST(GreyFade, GradesRunBetweenColourAndGreyAndStopAtTheEnds) {
    struct Case {
        float d;
        Grade in, out;
    };
    for (const Case& c : {
             Case{1.0f, {0.0f, 0.0f}, {-100.0f, -45.0f}},
             Case{0.5f, {-50.0f, -22.5f}, {-50.0f, -22.5f}},
             Case{0.25f, {-75.0f, -33.75f}, {-25.0f, -11.25f}},
             Case{0.0f, {-100.0f, -45.0f}, {0.0f, 0.0f}},
             Case{-0.02f, {-100.0f, -45.0f}, {0.0f, 0.0f}},  // overshoot on the last frame
         }) {
        const Grade in = FadeInGrade(c.d);
        const Grade out = FadeOutGrade(c.d);
        EXPECT_FLOAT_EQ(in.saturation, c.in.saturation) << c.d;
        EXPECT_FLOAT_EQ(in.brightness, c.in.brightness) << c.d;
        EXPECT_FLOAT_EQ(out.saturation, c.out.saturation) << c.d;
        EXPECT_FLOAT_EQ(out.brightness, c.out.brightness) << c.d;
    }
}

}  // namespace
