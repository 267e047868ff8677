// Bodies under forces and gravity: knocked away, landing, tunnelling, paused.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "support/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;

class PhysicsMotionTest : public PhysicsFixture {};

TEST_F(PhysicsMotionTest, VelocityChangeAtAPointKnocksABoxAwayAndItLandsOnTheRoad) {
    Box("Road", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 1000.0f});
    GameObject* crate = Box("Crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* body = crate->AddComponent<Rigidbody>();
    body->mass = 3.0f;
    RunFrames(10);

    // struck low on its near face, along the bike's travel and somewhat upward
    const glm::vec3 dir = glm::normalize(glm::vec3(0.0f, 0.5f, 1.0f));
    body->AddForceAtPosition(dir * 25.0f, {0.2f, 0.0f, -0.5f},
                             Rigidbody::ForceMode::VelocityChange);
    EXPECT_NEAR(body->velocity().z, dir.z * 25.0f, 1e-4f) << "the change shows before the step";
    RunFrames(1);
    // whatever the mass (3 here), less what the road's grip took in the step
    EXPECT_GT(body->velocity().z, dir.z * 25.0f * 0.9f);
    EXPECT_LT(body->velocity().z, dir.z * 25.0f);
    EXPECT_GT(glm::length(body->angularVelocity()), 1.0f) << "off-centre: it tumbles";

    float lowest = 10.0f;
    for (int i = 0; i < 600; ++i) {
        RunFrames(1);
        lowest = std::min(lowest, crate->transform()->position().y);
    }
    // a unit cube's centre is never nearer than 0.5 to the road it lands on; landing at
    // 13 units/s it may sink a little before the contact pushes it out
    EXPECT_GT(lowest, 0.44f);
    EXPECT_GT(crate->transform()->position().z, 5.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f) << "at rest on a face";
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
}

TEST_F(PhysicsMotionTest, FastSmallBodiesDoNotTunnelThroughThinGround) {
    // a thin road slab and small bodies thrown at it hard
    Box("Road", {0.0f, -0.025f, 0.0f}, {40.0f, 0.05f, 40.0f});
    struct Case {
        float radius;
        float speed;
    };
    const Case cases[] = {{0.1f, 60.0f}, {0.05f, 120.0f}, {0.3f, 200.0f}};
    std::vector<GameObject*> balls;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->localPosition = {static_cast<float>(i) * 3.0f - 3.0f, 10.0f, 0.0f};
        ball->AddComponent<engine::SphereCollider>()->radius = cases[i].radius;
        ball->AddComponent<Rigidbody>()->SetVelocity({0.0f, -cases[i].speed, 0.0f});
        balls.push_back(ball);
    }
    RunFrames(180);
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_NEAR(balls[i]->transform()->position().y, cases[i].radius, 0.05f)
            << "radius " << cases[i].radius << " at " << cases[i].speed << " units/s";
    }
}

TEST_F(PhysicsMotionTest, NoStepsWhileTheTimeScaleIsZero) {
    GameObject* crate = Box("Crate", {0.0f, 10.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    crate->AddComponent<Rigidbody>();
    RunFrames(6);
    const std::int64_t before = steps();
    const glm::vec3 where = crate->transform()->position();
    ASSERT_GT(before, 0);

    engine::Time::SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(crate->transform()->position(), where);

    engine::Time::SetTimeScale(1.0f);
    RunFrames(60);
    EXPECT_EQ(steps(), before + 50);
    EXPECT_LT(crate->transform()->position().y, where.y - 1.0f);
}

TEST_F(PhysicsMotionTest, ModeChangesTakeEffectBeforeQueuedVelocities) {
    Ground();
    // a group that waits kinematic, then is released and sent across the road
    GameObject* wheat = Box("Wheat", {2.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* body = wheat->AddComponent<Rigidbody>();
    body->isKinematic = true;
    RunFrames(30);
    EXPECT_EQ(wheat->transform()->position(), glm::vec3(2.0f, 0.5f, 0.0f));
    body->SetVelocity({-15.0f, 0.0f, 0.0f});
    RunFrames(6);
    EXPECT_EQ(wheat->transform()->position().x, 2.0f) << "a kinematic body ignores velocities";

    body->isKinematic = false;
    body->constraints = Rigidbody::Constraints::FreezeRotation;
    body->SetVelocity({-15.0f, 0.0f, 0.0f});
    RunFrames(6);  // five steps
    EXPECT_NEAR(wheat->transform()->position().x, 2.0f - 15.0f * 0.1f, 0.2f);

    // a frozen body follows its Transform and ignores forces
    body->constraints = Rigidbody::Constraints::FreezeAll;
    body->AddForce({0.0f, 100.0f, 0.0f}, Rigidbody::ForceMode::VelocityChange);
    wheat->transform()->localPosition = {0.0f, 3.0f, 0.0f};
    RunFrames(30);
    EXPECT_EQ(wheat->transform()->position(), glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));

    // released in the air it falls, and setting its Transform teleports it
    body->constraints = Rigidbody::Constraints::None;
    RunFrames(20);
    EXPECT_LT(wheat->transform()->position().y, 2.5f);
    wheat->transform()->localPosition = {5.0f, 8.0f, 0.0f};
    RunFrames(1);
    EXPECT_NEAR(wheat->transform()->position().x, 5.0f, 0.01f);
    EXPECT_GT(wheat->transform()->position().y, 7.5f);
}

TEST_F(PhysicsMotionTest, SleepingBodyWakesWhenTheGroundUnderItMoves) {
    GameObject* shelf = Box("Shelf", {0.0f, 2.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
    GameObject* crate = Box("Crate", {0.0f, 2.6f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* body = crate->AddComponent<Rigidbody>();
    RunFrames(30);
    body->Sleep();
    RunFrames(2);
    ASSERT_TRUE(body->IsSleeping());
    const float resting = crate->transform()->position().y;
    EXPECT_NEAR(resting, 2.6f, 0.03f);

    shelf->transform()->localPosition.Set(0, 10.0f);  // code moves the static shelf away
    RunFrames(60);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(crate->transform()->position().y, resting - 2.0f);
}

}  // namespace
}  // namespace physics_test
