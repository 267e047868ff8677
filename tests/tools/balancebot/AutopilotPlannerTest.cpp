// The balance bot's line choice on hand-made boxes: it steers around what is in
// its lane, through the one gap of a wall, out of the lane of something coming
// toward it, after coins and the star when that costs nothing, and straight
// through obstacles while a hit cannot hurt; and the rider's own travel, height
// and the swing of a weight as it predicts them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ride/rider/RiderMotion.h"
#include "ride/track/HazardMotion.h"
#include "tools/balancebot/AutopilotPlanner.h"

namespace {

using Kind = AutopilotPlanner::Kind;
using Thing = AutopilotPlanner::Thing;

AutopilotPlanner::Rider Bike(float x = 0.0f) {
    AutopilotPlanner::Rider r;
    r.x = x;
    r.z = 0.0f;
    r.velocity = r.maxVelocity = 30.0f;
    r.acceleration = 6.0f;
    r.handling = 9.0f;
    return r;
}

Thing Box(Kind kind, float x, float z, float width, float depth = 1.0f, float height = 1.2f) {
    Thing t;
    t.kind = kind;
    t.min = {x - width / 2, 0.0f, z - depth / 2};
    t.max = {x + width / 2, height, z + depth / 2};
    return t;
}

/// Rides the plan's path against the things: does the bike's box ever touch one?
bool PathTouches(const AutopilotPlanner::Rider& r, const AutopilotPlanner::Plan& plan,
                 const std::vector<Thing>& things, float step = 0.1f) {
    for (size_t j = 0; j < plan.path.size(); ++j) {
        const float t = step * static_cast<float>(j + 1);
        const float z = r.z + AutopilotPlanner::TravelAt(r, t);
        const float x = plan.path[j];
        for (const Thing& th : things) {
            if (th.kind != Kind::Obstacle) {
                continue;
            }
            glm::vec3 lo, hi;
            AutopilotPlanner::BoxAt(th, t, lo, hi);
            if (x + 0.42f > lo.x && x - 0.42f < hi.x && z + 1.2f > lo.z && z - 1.2f < hi.z) {
                return true;
            }
        }
    }
    return false;
}

TEST(AutopilotPlannerTest, SteersAroundWhatBlocksItsLineAndThroughTheOnlyGap) {
    const AutopilotPlanner::Settings s;
    struct Case {
        const char* what;
        std::vector<Thing> things;
        float riderX;
        float lo, hi;  // where the line must be when it passes z = 30
    };
    const Case cases[] = {
        {"a block dead ahead", {Box(Kind::Obstacle, 0.0f, 30.0f, 3.0f)}, 0.0f, -99.0f, 99.0f},
        {"a wall with a gap on the right",
         {Box(Kind::Obstacle, -2.0f, 30.0f, 5.0f), Box(Kind::Obstacle, 4.5f, 30.0f, 1.0f)},
         -2.0f,
         1.0f,
         3.5f},
        {"a wall with a gap on the left",
         {Box(Kind::Obstacle, 2.0f, 30.0f, 5.0f), Box(Kind::Obstacle, -4.5f, 30.0f, 1.0f)},
         3.0f,
         -3.5f,
         -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AutopilotPlanner::Rider r = Bike(c.riderX);
        const AutopilotPlanner::Plan plan = AutopilotPlanner::Choose(r, c.things, s, r.x);
        EXPECT_FALSE(plan.expectsHit);
        EXPECT_FALSE(PathTouches(r, plan, c.things));
        // z = 30 is reached at t = 1 s, the end of step 10
        EXPECT_GT(plan.path[9], c.lo);
        EXPECT_LT(plan.path[9], c.hi);
    }
}

TEST(AutopilotPlannerTest, LeavesTheLaneOfATruckComingTowardIt) {
    // a truck 60 units ahead in the rider's lane, closing at 20 units/s: standing still
    // it would be passed by any line that does not touch its box now
    Thing truck = Box(Kind::Obstacle, 0.0f, 60.0f, 2.5f, 16.0f, 3.0f);
    truck.velocity = {0.0f, 0.0f, -20.0f};
    const AutopilotPlanner::Rider r = Bike(0.0f);
    const AutopilotPlanner::Plan plan =
        AutopilotPlanner::Choose(r, {truck}, AutopilotPlanner::Settings{}, 0.0f);
    EXPECT_FALSE(plan.expectsHit);
    EXPECT_FALSE(PathTouches(r, plan, {truck}));
    // they meet after 60 / 50 = 1.2 s: by then the bike is well out of the lane
    EXPECT_GT(std::fabs(plan.path[11]), 1.25f + 0.42f);
}

TEST(AutopilotPlannerTest, TakesPickupsWhenTheyCostNothingAndKeepsItsLineOtherwise) {
    const AutopilotPlanner::Settings s;
    const AutopilotPlanner::Rider r = Bike(0.0f);
    // a star to the right, nothing in the way: it goes for it
    const Thing star = Box(Kind::Star, 3.0f, 35.0f, 1.6f, 1.2f, 1.8f);
    AutopilotPlanner::Plan plan = AutopilotPlanner::Choose(r, {star}, s, 0.0f);
    // at t 1.1 to 1.2 s the pickup volume (±0.4) overlaps the star's box (±0.8)
    EXPECT_GT(plan.path[11], 3.0f - 1.1f);
    EXPECT_LT(plan.path[11], 3.0f + 1.1f);
    // the same star behind a block it cannot get round in time: it leaves the star
    const Thing wall = Box(Kind::Obstacle, 3.0f, 33.0f, 3.0f, 1.0f);
    plan = AutopilotPlanner::Choose(r, {star, wall}, s, 0.0f);
    EXPECT_FALSE(plan.expectsHit);
    EXPECT_FALSE(PathTouches(r, plan, {wall}));
    // nothing at all: it holds its finger where it is
    plan = AutopilotPlanner::Choose(Bike(1.0f), {}, s, 1.0f);
    EXPECT_NEAR(plan.target, 1.0f, 0.01f);
}

TEST(AutopilotPlannerTest, RidesThroughObstaclesWhileAHitCannotHurtAndAvoidsOil) {
    const AutopilotPlanner::Settings s;
    // a coin line straight ahead behind a barrel
    std::vector<Thing> things{Box(Kind::Obstacle, 0.0f, 20.0f, 1.0f)};
    for (int i = 0; i < 8; ++i) {
        things.push_back(
            Box(Kind::Coin, 0.0f, 22.0f + 3.0f * static_cast<float>(i), 1.2f, 1.2f, 1.6f));
    }
    AutopilotPlanner::Rider r = Bike(0.0f);
    r.invincibleFor = 3.0f;
    AutopilotPlanner::Plan plan = AutopilotPlanner::Choose(r, things, s, 0.0f);
    EXPECT_NEAR(plan.path[6], 0.0f, 0.11f);  // through the barrel at t 0.67 s
    r.invincibleFor = 0.0f;
    plan = AutopilotPlanner::Choose(r, things, s, 0.0f);
    EXPECT_FALSE(PathTouches(r, plan, things));
    // an oil patch in the lane is left aside, but a boost rides over it
    const Thing oil = Box(Kind::Slick, 0.0f, 25.0f, 4.0f, 3.6f, 1.0f);
    plan = AutopilotPlanner::Choose(Bike(0.0f), {oil}, s, 0.0f);
    EXPECT_GT(std::fabs(plan.path[8]), 2.0f + 0.42f);
    AutopilotPlanner::Rider boosting = Bike(0.0f);
    boosting.boostFor = 2.0f;
    boosting.boostVelocity = 40.0f;
    plan = AutopilotPlanner::Choose(boosting, {oil}, s, 0.0f);
    EXPECT_NEAR(plan.target, 0.0f, 0.01f);
}

TEST(AutopilotPlannerTest, FliesOverAWallFromABoardAndKeepsOffABoardBeforeTheStar) {
    const AutopilotPlanner::Settings s;
    const AutopilotPlanner::Rider r = Bike(0.0f);
    const Thing board = Box(Kind::JumpPad, 0.0f, 20.0f, 4.4f, 5.0f, 1.4f);
    // a wall across the whole road 22 units after the board: only the flight gets over it
    const Thing wall = Box(Kind::Obstacle, 0.0f, 42.0f, 12.0f, 1.0f, 1.2f);
    AutopilotPlanner::Plan plan = AutopilotPlanner::Choose(r, {board, wall}, s, 0.0f);
    EXPECT_FALSE(plan.expectsHit);
    EXPECT_LT(std::fabs(plan.path[5]), 2.2f + 0.3f);  // onto the board at t 0.6 s
    // a star on the road 15 units after the board: flying would pass over it
    const Thing star = Box(Kind::Star, 0.0f, 35.0f, 1.6f, 1.2f, 1.8f);
    plan = AutopilotPlanner::Choose(r, {board, star}, s, 0.0f);
    // round the board (the pickup volume, ±0.4, reaching less than 0.1 into it) ...
    EXPECT_GE(std::fabs(plan.path[5]), 2.2f + 0.4f - 0.1f - 1e-4f);
    // ... and back for the star when it is reached, at t 1.1 to 1.2 s
    EXPECT_LT(std::min(std::fabs(plan.path[10]), std::fabs(plan.path[11])), 0.8f);
}

TEST(AutopilotPlannerTest, PredictsItsTravelHeightAndASwingingWeight) {
    AutopilotPlanner::Rider r = Bike();
    r.velocity = 22.5f;  // 75 % after a crash, climbing at 6 units/s² to 30
    EXPECT_NEAR(AutopilotPlanner::TravelAt(r, 1.0f), 22.5f + 3.0f, 1e-4f);
    EXPECT_NEAR(AutopilotPlanner::TravelAt(r, 2.0f),
                22.5f * 1.25f + 0.5f * 6.0f * 1.25f * 1.25f + 30.0f * 0.75f, 1e-3f);
    r.boostFor = 0.5f;
    r.boostVelocity = 40.0f;
    EXPECT_NEAR(AutopilotPlanner::TravelAt(r, 1.5f), 20.0f + 30.0f, 1e-4f);
    r.jumpTime = 0.2f;
    EXPECT_NEAR(AutopilotPlanner::HeightAt(r, 0.3f), RiderMotion::JumpHeight(0.5f), 1e-5f);
    EXPECT_EQ(AutopilotPlanner::HeightAt(r, 2.0f), 0.0f);
    r.jumpTime = -1.0f;
    EXPECT_EQ(AutopilotPlanner::HeightAt(r, 0.3f), 0.0f);

    // a weight that has swung for a quarter period is at the far side of its arc
    Thing weight;
    weight.swings = weight.swinging = true;
    weight.pivot = {0.0f, 7.0f, 50.0f};
    weight.arm = {0.0f, -5.0f, 0.0f};
    weight.ballRadius = 1.5f;
    weight.phase = 0.0f;
    glm::vec3 lo, hi;
    AutopilotPlanner::BoxAt(weight, 0.0f, lo, hi);
    EXPECT_NEAR(0.5f * (lo.x + hi.x), 0.0f, 1e-4f);
    EXPECT_NEAR(lo.y, 0.5f, 1e-4f);
    AutopilotPlanner::BoxAt(weight, 0.5f, lo, hi);
    EXPECT_NEAR(std::fabs(0.5f * (lo.x + hi.x)), 5.0f * std::sin(glm::radians(40.0f)), 0.05f);
    const float angle = HazardMotion::StoneWeightAngle(HazardMotion::StoneWeightPhaseStep(0, 0.5f));
    EXPECT_NEAR(std::fabs(angle), 40.0f, 0.1f);
}

}  // namespace
