// Collision and trigger callbacks: who gets them, how often, and when not.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "support/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;

class PhysicsEventsTest : public PhysicsFixture {
protected:
    // A rider root moved by code, carrying a bike whose body is frozen in every axis,
    // with its run collider two levels below the body (as the bike templates have it).
    void BuildRider() {
        rider = GameObject::Create("Rider");
        rider->transform()->localPosition = {0.0f, 0.6f, 0.0f};
        bike = GameObject::Create("Bike", rider->transform());
        Rigidbody* body = bike->AddComponent<Rigidbody>();
        body->constraints = Rigidbody::Constraints::FreezeAll;
        bikeLog = bike->AddComponent<ContactLog>();
        GameObject* model = GameObject::Create("Model", bike->transform());
        runCollider = Box("RunCollider", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f}, model->transform())
                          ->GetComponent<engine::BoxCollider>();
        colliderLog = runCollider->gameObject()->AddComponent<ContactLog>();
    }
    // moves the rider along +z at speed for the given frames, as its Update would
    void Ride(int frames, float speed = 10.0f) {
        for (int i = 0; i < frames; ++i) {
            rider->transform()->localPosition.Set(
                2, rider->transform()->localPosition.z + speed / 60.0f);
            RunFrames(1);
        }
    }

    GameObject* rider = nullptr;
    GameObject* bike = nullptr;
    engine::BoxCollider* runCollider = nullptr;
    ContactLog* bikeLog = nullptr;
    ContactLog* colliderLog = nullptr;
};

TEST_F(PhysicsEventsTest, CarriedFrozenBodyStrikesStaticAndDynamicBoxesOnceEach) {
    Ground();
    GameObject* wall = Box("Wall", {0.0f, 0.5f, 5.0f}, {1.0f, 1.0f, 1.0f});
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* crate = Box("Crate", {0.0f, 0.5f, 12.0f}, {1.0f, 1.0f, 1.0f});
    crate->AddComponent<Rigidbody>();
    auto* crateLog = crate->AddComponent<ContactLog>();
    BuildRider();

    Ride(120);  // z 0 → 20: through the wall (static, it does not stop a carried body), into the
                // crate

    // the body's object and the collider's own object both hear of each strike, once
    for (ContactLog* log : {bikeLog, colliderLog}) {
        EXPECT_EQ(log->Count("collision", "Wall"), 1) << log->Summary();
        EXPECT_EQ(log->Count("collision", "Crate"), 1) << log->Summary();
        EXPECT_EQ(log->Count("collision", "Ground"), 0) << log->Summary();
    }
    const auto& hitWall = bikeLog->entries.front();
    ASSERT_EQ(hitWall.other, "Wall");
    EXPECT_EQ(hitWall.collision.collider, wall->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(hitWall.collision.rigidbody, nullptr);
    ASSERT_GE(hitWall.collision.contactCount(), 1);
    const engine::ContactPoint& p = hitWall.collision.GetContact(0);
    // the bike's nose (z + 1) meets the wall's near face at z 4.5, within a step or two
    EXPECT_NEAR(p.point.z, 4.5f, 0.45f);
    EXPECT_LE(std::abs(p.point.x), 0.55f);
    EXPECT_GT(p.point.y, 0.05f);
    EXPECT_LT(p.point.y, 1.05f);
    EXPECT_LT(p.normal.z, -0.7f) << "the normal points from the wall back into the bike";
    EXPECT_EQ(p.thisCollider, runCollider);
    // the wall comes at the bike at its speed: 10 units/s on average, though a step
    // that follows one frame of movement sees 8.3 and one that follows two sees 16.7
    EXPECT_LT(hitWall.collision.relativeVelocity.z, -8.0f);
    EXPECT_GT(hitWall.collision.relativeVelocity.z, -17.0f);

    // the crate's strike carries its own points, none left from the wall's (nose at z 11.5)
    const auto hitCrate = std::find_if(bikeLog->entries.begin(), bikeLog->entries.end(),
                                       [](const auto& e) { return e.other == "Crate"; });
    ASSERT_NE(hitCrate, bikeLog->entries.end());
    ASSERT_GE(hitCrate->collision.contactCount(), 1);
    for (const engine::ContactPoint& c : hitCrate->collision.contacts) {
        EXPECT_NEAR(c.point.z, 11.5f, 0.45f);
        EXPECT_EQ(c.otherCollider, crate->GetComponent<engine::BoxCollider>());
    }

    // the static wall hears of it too, naming the bike's collider and body
    ASSERT_EQ(wallLog->Count("collision", "RunCollider"), 1) << wallLog->Summary();
    EXPECT_EQ(wallLog->entries[0].collision.rigidbody, bike->GetComponent<Rigidbody>());
    EXPECT_GT(wallLog->entries[0].collision.GetContact(0).normal.z, 0.7f);
    // the crate was shoved ahead of the bike; the wall stayed
    EXPECT_EQ(crateLog->Count("collision", "RunCollider"), 1) << crateLog->Summary();
    EXPECT_GT(crate->transform()->position().z, 19.0f);
    EXPECT_EQ(wall->transform()->position(), glm::vec3(0.0f, 0.5f, 5.0f));
    // the frozen body went where its parent took it
    EXPECT_NEAR(bike->transform()->position().z, 20.0f, 1e-3f);
}

TEST_F(PhysicsEventsTest, KinematicBodiesMeetNeitherStaticCollidersNorEachOther) {
    GameObject* wall = Box("Wall", {0.0f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f});
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* gate = Box("Gate", {0.0f, 0.5f, 6.0f}, {1.0f, 1.0f, 1.0f});
    gate->AddComponent<Rigidbody>()->isKinematic = true;
    BuildRider();
    bike->GetComponent<Rigidbody>()->isKinematic = true;

    Ride(60);

    EXPECT_EQ(bikeLog->Summary(), "");
    EXPECT_EQ(wallLog->Summary(), "");
}

TEST_F(PhysicsEventsTest, TriggerReachesNestedColliderAndTheAncestorHoldingTheBody) {
    Ground();
    // a pad whose trigger sits below a component-free parent, overlapping the ground
    GameObject* padRoot = GameObject::Create("PadRoot");
    auto* padRootLog = padRoot->AddComponent<ContactLog>();
    GameObject* pad = Box("Pad", {0.0f, 0.5f, 6.0f}, {4.0f, 2.0f, 1.0f}, padRoot->transform());
    pad->GetComponent<engine::BoxCollider>()->isTrigger = true;
    auto* padLog = pad->AddComponent<ContactLog>();
    BuildRider();

    Ride(30);  // z 5: the run collider (z 4..6) is inside the pad
    EXPECT_EQ(bikeLog->Summary(), "enter:Pad");
    EXPECT_EQ(colliderLog->Summary(), "enter:Pad");
    EXPECT_EQ(padLog->Summary(), "enter:RunCollider");
    Ride(60);  // z 15: out again
    EXPECT_EQ(bikeLog->Summary(), "enter:Pad exit:Pad");
    EXPECT_EQ(colliderLog->Summary(), "enter:Pad exit:Pad");
    EXPECT_EQ(padLog->Summary(), "enter:RunCollider exit:RunCollider");
    // no body on the pad's side: its parent hears nothing, and the ground never counted
    EXPECT_EQ(padRootLog->Summary(), "");
}

TEST_F(PhysicsEventsTest, DisabledColliderMeetsNothingAndReenablingInsideEntersOnce) {
    Ground();
    GameObject* wall = Box("Wall", {0.0f, 0.5f, 5.0f}, {1.0f, 1.0f, 1.0f});
    auto* wallLog = wall->AddComponent<ContactLog>();
    GameObject* crate = Box("Crate", {0.0f, 0.5f, 12.0f}, {1.0f, 1.0f, 1.0f});
    crate->AddComponent<Rigidbody>();
    GameObject* pad = Box("Pad", {0.0f, 0.5f, 9.0f}, {4.0f, 2.0f, 1.0f});
    pad->GetComponent<engine::BoxCollider>()->isTrigger = true;
    BuildRider();
    runCollider->SetEnabled(false);
    RunFrames(10);  // the crate settles on the ground

    const glm::vec3 crateAtRest = crate->transform()->position();
    Ride(150);  // z 25: through everything, with the collider off
    EXPECT_EQ(bikeLog->Summary(), "");
    EXPECT_EQ(wallLog->Summary(), "");
    EXPECT_NEAR(glm::distance(crate->transform()->position(), crateAtRest), 0.0f, 1e-3f);

    // back inside the wall with the collider on: one enter, however long it stays
    rider->transform()->localPosition.Set(2, 5.0f);
    RunFrames(5);
    runCollider->SetEnabled(true);
    RunFrames(30);
    EXPECT_EQ(bikeLog->Summary(), "collision:Wall");
    EXPECT_EQ(wallLog->Summary(), "collision:RunCollider");

    // inside the pad, switching the collider off is leaving it; on again is entering it
    rider->transform()->localPosition.Set(2, 9.0f);
    RunFrames(5);
    ASSERT_EQ(bikeLog->Summary(), "collision:Wall enter:Pad");
    runCollider->SetEnabled(false);
    RunFrames(5);
    EXPECT_EQ(bikeLog->Summary(), "collision:Wall enter:Pad exit:Pad");
    runCollider->SetEnabled(true);
    RunFrames(5);
    EXPECT_EQ(bikeLog->Summary(), "collision:Wall enter:Pad exit:Pad enter:Pad");
    // an inactive object counts as a disabled collider
    runCollider->gameObject()->SetActive(false);
    RunFrames(5);
    EXPECT_EQ(bikeLog->Summary(), "collision:Wall enter:Pad exit:Pad enter:Pad exit:Pad");
}

// takes a pickup: destroys the pad it entered
class Collector : public engine::Component {
public:
    int taken = 0;
    void OnTriggerEnter(engine::Collider* other) override {
        ++taken;
        GameObject::Destroy(other->gameObject());
    }
};

// a hazard that destroys itself, with its parent, on the first hit
class SelfDestruct : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision&) override {
        GameObject::Destroy(transform()->parent()->gameObject());
    }
};

TEST_F(PhysicsEventsTest, ObjectsDestroyedInCallbacksAreSafeAndRaiseNoExit) {
    BuildRider();
    auto* collector = bike->AddComponent<Collector>();
    // two coins close together: both may be entered in the same step
    for (float z : {3.0f, 3.2f}) {
        GameObject* coin = Box("Coin", {0.0f, 0.6f, z}, {0.5f, 0.5f, 0.5f});
        coin->GetComponent<engine::BoxCollider>()->isTrigger = true;
        coin->AddComponent<ContactLog>();
    }
    GameObject* hazard = GameObject::Create("Hazard");
    GameObject* mine = Box("Mine", {0.0f, 0.6f, 8.0f}, {1.0f, 1.0f, 1.0f}, hazard->transform());
    mine->AddComponent<SelfDestruct>();
    mine->AddComponent<ContactLog>();

    Ride(90);

    EXPECT_EQ(collector->taken, 2);
    EXPECT_EQ(bikeLog->Summary(), "enter:Coin enter:Coin collision:Mine");
    EXPECT_EQ(GameObject::Find("Coin"), nullptr);
    EXPECT_EQ(GameObject::Find("Hazard"), nullptr);
}

TEST_F(PhysicsEventsTest, DynamicBodyRestingOnTheGroundCollidesOnceAndStaysPut) {
    Ground();
    GameObject* crate = Box("Crate", {0.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    crate->AddComponent<Rigidbody>();
    auto* log = crate->AddComponent<ContactLog>();
    auto* groundLog = GameObject::Find("Ground")->AddComponent<ContactLog>();

    RunFrames(240);

    EXPECT_EQ(log->Summary(), "collision:Ground");
    EXPECT_EQ(groundLog->Summary(), "collision:Crate");
    ASSERT_EQ(log->entries.size(), 1u);
    // it fell 1.5 units: the ground came at it at about √(2·g·1.5) ≈ 5.4 units/s
    EXPECT_NEAR(log->entries[0].collision.relativeVelocity.y, 5.4f, 0.6f);
    EXPECT_GT(log->entries[0].collision.GetContact(0).normal.y, 0.9f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsEventsTest, BodyOfTwoCollidersLandsWithOneCollisionPerColliderAndItsOwnPoints) {
    Ground();
    auto* groundLog = GameObject::Find("Ground")->AddComponent<ContactLog>();
    GameObject* sled = GameObject::Create("Sled");
    sled->transform()->localPosition = {0.0f, 1.0f, 0.0f};
    sled->AddComponent<Rigidbody>();
    struct Runner {
        const char* name;
        float x;
        engine::BoxCollider* collider = nullptr;
        ContactLog* log = nullptr;
    };
    Runner runners[] = {{"Left", -1.5f}, {"Right", 1.5f}};
    for (Runner& r : runners) {
        GameObject* go = Box(r.name, {r.x, 0.0f, 0.0f}, {1.0f, 0.5f, 3.0f}, sled->transform());
        r.collider = go->GetComponent<engine::BoxCollider>();
        r.log = go->AddComponent<ContactLog>();
    }

    RunFrames(120);

    for (const Runner& r : runners) {
        ASSERT_EQ(r.log->Summary(), "collision:Ground") << r.name;
        const engine::Collision& c = r.log->entries[0].collision;
        ASSERT_GE(c.contactCount(), 1) << r.name;
        for (const engine::ContactPoint& p : c.contacts) {
            // each runner is told of its own corners only, never the other's
            EXPECT_EQ(p.thisCollider, r.collider) << r.name;
            EXPECT_NEAR(p.point.x, r.x, 0.55f) << r.name;
            EXPECT_NEAR(p.point.y, 0.0f, 0.05f) << r.name;
            EXPECT_GT(p.normal.y, 0.9f) << r.name;
        }
        EXPECT_EQ(groundLog->Count("collision", r.name), 1) << groundLog->Summary();
    }
    EXPECT_EQ(groundLog->entries.size(), 2u) << groundLog->Summary();
    EXPECT_NEAR(sled->transform()->position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace physics_test
