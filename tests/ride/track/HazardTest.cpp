// The obstacles and moving hazards, built from their templates: how each answers
// a normal hit and a hit while boosting, the proximity hazards firing once at
// their lead time of travel at top speed, the swinging weight, the wheat push,
// and the charging truck and bison meeting the rider where they were placed.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <set>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "ride/track/BigBrokenTreeController.h"
#include "ride/track/BrokenWaterTankController.h"
#include "ride/track/CollapsedLavaTrackController.h"
#include "ride/track/JungleBisonController.h"
#include "ride/track/JungleGroundTrapController.h"
#include "ride/track/ObstacleController.h"
#include "ride/track/StoneWeightController.h"
#include "ride/track/TraillerObstacleController.h"
#include "ride/track/WheatFieldTraillerController.h"
#include "ride/track/WheatGroupController.h"
#include "support/TrackFixture.h"

namespace {

using ride_test::kDt;
using State = RiderController::RiderDriveState;

class HazardTest : public ride_test::TrackFixture {
protected:
    // The body must sit on the same object as the component; there is no null check.
    static glm::vec3 VelocityOf(engine::Component* c) {
        return c->GetComponent<engine::Rigidbody>()->velocity();
    }
    static float Yaw(const engine::GameObject* go) {
        return engine::Transform::QuatToEuler(go->transform()->rotation()).y;
    }
    /// The roll about z in degrees, in (−180, 180].
    static float Roll(const engine::Transform* t) {
        // A swing to the negative side may come back as 320, which becomes 320 - 360 = -40 and can
        // be compared with the signed angle.
        const float z = engine::Transform::QuatToEuler(t->rotation()).z;
        return z > 180.0f ? z - 360.0f : z;
    }
    /// The travel direction as the contact handler makes it: flattened, lifted, normalised.
    static glm::vec3 Dir() { return glm::normalize(glm::vec3(0.0f, 0.5f, 1.0f)); }
};

TEST_F(HazardTest, RandomlyTurnedObstaclesFaceWholeDegreesOthersKeepTheirPose) {
    // The fixed seed comes before the first placement, so each run draws the same turns and the
    // count of different yaws below cannot vary.
    engine::Random::InitState(7);
    std::set<int> yaws;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* barrel = Place("Prefab/Track/Barrel", {0, 0, 50.0f + i});
        ASSERT_TRUE(barrel->GetComponent<ObstacleController>()->isRandomRotate);
        float yaw = Yaw(barrel);
        // Euler angles may come back negative; -90 becomes 270 to fit the range checked below.
        yaw = yaw < 0.0f ? yaw + 360.0f : yaw;
        EXPECT_NEAR(yaw, std::round(yaw), 1e-2f);
        EXPECT_GE(yaw, 0.0f);
        EXPECT_LT(yaw, 360.0f);
        // A yaw of 359.998 rounds to 360, which the remainder turns back into 0.
        yaws.insert(static_cast<int>(std::lround(yaw)) % 360);
    }
    // Two barrels may draw the same degree, so fewer than eight are allowed, but a constant turn
    // would fail.
    EXPECT_GT(yaws.size(), 4u);
    engine::GameObject* cone = Place("Prefab/Track/Cone", {0, 0, 40});
    EXPECT_FALSE(cone->GetComponent<ObstacleController>()->isRandomRotate);
    EXPECT_NEAR(Yaw(cone), 0.0f, 1e-4f);
}

TEST_F(HazardTest, EveryObstacleTemplateAnswersHitsByItsKind) {
    struct Case {
        const char* path;
        bool hopsOnNormalHit;
    };
    float z = 100.0f;
    for (const Case& c :
         {Case{"Prefab/Track/Cone", true}, Case{"Prefab/Track/Crate", true},
          Case{"Prefab/Track/BrokenWaterTank", true}, Case{"Prefab/Track/HeavyBlock", false},
          Case{"Prefab/Track/Barrier", false}}) {
        SCOPED_TRACE(c.path);
        // The pairs stand 20 apart along the track and 40 across it, so no obstacle touches
        // another and each velocity comes from its own hit.
        z += 20.0f;
        engine::GameObject* normal = Place(c.path, {-20, 5, z});
        engine::GameObject* boosted = Place(c.path, {20, 5, z});
        for (engine::GameObject* go : {normal, boosted}) {
            // Gravity would add a downward part within the frame, far above the tolerance of 1e-3.
            go->GetComponent<engine::Rigidbody>()->useGravity = false;
        }
        RunFrames(1, 0.02f);
        // The controllers differ from template to template, so they are fetched and hit through
        // their common base.
        auto* a = normal->GetComponent<CollisionComponentController>();
        auto* b = boosted->GetComponent<CollisionComponentController>();
        a->ProcessCollision(a->transform()->position(), Dir());
        b->ProcessBoostCrash(b->transform()->position(), Dir());
        // The velocity is read one frame after the hit.
        RunFrames(1, 0.02f);
        // The light kinds hop with a fixed velocity that does not depend on Dir; the heavy ones
        // stay at rest.
        const glm::vec3 hop = c.hopsOnNormalHit ? glm::vec3(0, 3, 1) : glm::vec3(0.0f);
        EXPECT_NEAR(glm::length(VelocityOf(a) - hop), 0.0f, 1e-3f);
        // A boost hit is the same for both kinds: Dir has length 1, so the speed is 25, about (0,
        // 11.2, 22.4).
        EXPECT_NEAR(glm::length(VelocityOf(b) - Dir() * 25.0f), 0.0f, 1e-3f);
    }
}

TEST_F(HazardTest, TheTreeFallsOneLeadTimeAheadAndStaysWhenHitButFliesWhenBoosted) {
    Ground(0, 400);
    engine::GameObject* go = Place("Prefab/Track/BigBrokenTree", {6, 0, 200});
    auto* tree = go->GetComponentInChildren<BigBrokenTreeController>();
    // Stops the test here, since the rest goes through this pointer.
    ASSERT_NE(tree->treeRigidbody, nullptr);
    StartRide();
    // lead time 3 s of the template at top speed 30
    EXPECT_FLOAT_EQ(tree->triggerDistance, 90.0f);
    RunSeconds(1.0f);
    EXPECT_FALSE(tree->treeRigidbody->useGravity);
    EXPECT_NEAR(tree->transform()->position().y, 1.2f, 1e-3f) << "it waits on its stump";
    const float z = RiderZWhen([&] { return tree->isTrigger; });
    // The trigger is checked once a frame, so the rider may be up to one frame's travel past 110
    // when it fires. The extra one percent covers rounding.
    EXPECT_NEAR(z, 200.0f - 90.0f, FrameTravel() * 1.01f);
    // Gravity was off while the tree waited; switching it on is what lets physics bring it down.
    EXPECT_TRUE(tree->treeRigidbody->useGravity);
    EXPECT_TRUE(tree->lightningFx->isPlaying());
    EXPECT_TRUE(tree->fireFx->isPlaying());
    EXPECT_TRUE(tree->lightningSfx->isPlaying());
    // it topples across the road (toward −x) before the rider gets there
    rider->SetDriveState(State::Die);  // hold the rider back; physics goes on
    RunSeconds(3.0f);
    const glm::vec3 up = tree->transform()->up();
    // An up.y below 0.5 means that it leans more than 60 degrees from upright.
    EXPECT_LT(up.y, 0.5f) << "lying down";
    EXPECT_LT(up.x, -0.5f) << "toward the road";
    // across the right half of the road and beyond the centre
    EXPECT_LT(tree->transform()->TransformPoint(glm::vec3(0, 8, 0)).x, -1.0f);
    // a normal hit leaves the fallen tree where it is; a boost hit knocks it away
    tree->ProcessCollision(tree->transform()->position(), Dir());
    RunFrames(1, 0.02f);
    // The body is under physics and gravity now, so a little residual motion is allowed. The boost
    // hit below must exceed ten times this limit.
    EXPECT_LT(glm::length(tree->treeRigidbody->velocity()), 1.0f);
    tree->ProcessBoostCrash(tree->transform()->position(), Dir());
    RunFrames(1, 0.02f);
    EXPECT_GT(glm::length(tree->treeRigidbody->velocity()), 10.0f);
}

TEST_F(HazardTest, TheGroundTrapStandsUpInATenthOfASecondAndIgnoresNormalHits) {
    engine::GameObject* go = Place("Prefab/Track/JungleGroundTrap", {0, 0, 100});
    auto* trap = go->GetComponentInChildren<JungleGroundTrapController>();
    StartRide();
    // A pitch of 90 degrees is the trap lying flat.
    EXPECT_NEAR(engine::Transform::QuatToEuler(trap->transform()->rotation()).x, 90.0f, 1e-2f);
    const float z = RiderZWhen([&] { return trap->isTrigger; });
    // The 45 units are 1.5 s at the top speed of 30.
    EXPECT_NEAR(z, 100.0f - 45.0f, FrameTravel() * 1.01f);
    // Slightly more than the tenth of a second that the trap needs, so the turn has surely ended.
    RunSeconds(0.12f);
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::fabs(glm::dot(trap->transform()->rotation(), upright)), 1.0f, 1e-4f);
    trap->ProcessCollision(trap->transform()->position(), Dir());
    RunFrames(1, 0.02f);
    // The comparison is exact: a normal hit must not shift the trap by even a rounding step.
    EXPECT_EQ(trap->transform()->position(), glm::vec3(0, 0.12f, 100));
}

TEST_F(HazardTest, TheStoneWeightSwingsFromFiveSecondsAheadAndReachesFortyDegreesHalfASecondLater) {
    engine::GameObject* go = Place("Prefab/Track/StoneWeight", {0, 0, 250});
    auto* weight = go->GetComponentInChildren<StoneWeightController>();
    StartRide();
    EXPECT_FLOAT_EQ(weight->triggerDistance, 150.0f);
    RunSeconds(1.0f);
    // The dot product of the weight's up axis and the world's is 1 only when it hangs straight
    // down.
    EXPECT_NEAR(glm::dot(weight->transform()->up(), glm::vec3(0, 1, 0)), 1.0f, 1e-5f)
        << "hangs still until the rider comes near";
    const float z = RiderZWhen([&] { return weight->isOn; });
    // The distance is 5 s · 30 = 150, so it starts when the rider passes 250 - 150 = 100.
    EXPECT_NEAR(z, 100.0f, FrameTravel() * 1.01f);
    RunSeconds(0.5f);
    // Half a second is a quarter of the two second period, the first peak. The angle changes
    // slowly near a peak, so being a frame early or late hardly matters.
    EXPECT_NEAR(Roll(weight->transform()), 40.0f, 0.5f);
    // Another half period leads to the opposite peak, 1.5 s after the start.
    RunSeconds(1.0f);
    EXPECT_NEAR(Roll(weight->transform()), -40.0f, 0.5f);
}

TEST_F(HazardTest, WheatGroupsMoveAcrossTowardTheOtherSideOfTheRoad) {
    Ground(0, 300);
    engine::GameObject* right = Place("Prefab/Track/WheatGroup", {2, 0, 120});
    // It stands 80 units farther on than the right group, so it is still waiting when that one
    // fires: its own trigger lies at 200 - 45 = 155.
    engine::GameObject* centre = Place("Prefab/Track/WheatGroup", {0, 0, 200});
    auto* r = right->GetComponent<WheatGroupController>();
    auto* c = centre->GetComponent<WheatGroupController>();
    StartRide();
    EXPECT_FLOAT_EQ(r->triggerDistance, 45.0f) << "1.5 s at top speed";
    const float z = RiderZWhen([&] { return r->isOn; });
    EXPECT_NEAR(z, 120.0f - 45.0f, FrameTravel() * 1.01f);
    EXPECT_FALSE(c->isOn);
    // isOn is seen in the frame it is set; two more frames let the push show in the body's
    // velocity.
    RunFrames(2);
    EXPECT_FALSE(right->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_NEAR(VelocityOf(r).x, -15.0f, 0.5f);
    RunUntil([&] { return c->isOn; });
    RunFrames(2);
    // At x = 0 neither side is the other one, and the rule sends the group toward +x.
    EXPECT_NEAR(VelocityOf(c).x, 15.0f, 0.5f);
    // The velocity has really carried the group away from where it was placed.
    EXPECT_LT(right->transform()->position().x, 2.0f);
}

class TruckTest : public HazardTest {
protected:
    // The base goes first, because Ground and Place add to the ride that it sets up.
    void SetUp() override {
        HazardTest::SetUp();
        Ground(0, 500);
        // in the next lane, so the rider passes it
        go = Place("Prefab/Track/WheatFieldTruck", {4, 0, 300});
        truck = go->GetComponent<WheatFieldTraillerController>();
    }
    // The anchor is what travels. The controller's own object stays at z = 300 and marks the
    // meeting place, so its position would not show the charge.
    float TruckZ() const { return truck->truckAnchor->position().z; }
    engine::GameObject* go = nullptr;
    WheatFieldTraillerController* truck = nullptr;
};

TEST_F(TruckTest, TheTruckWaitsAheadChargesWhenTheRiderIsTwoAndAHalfSecondsAwayAndHonksOnce) {
    ASSERT_NE(truck->truckAnchor, nullptr);
    ASSERT_EQ(truck->traillers.size(), 2u);
    // This already holds before the ride starts: the truck waits as far ahead as it will drive in
    // the 2.5 s lead.
    EXPECT_FLOAT_EQ(TruckZ(), 300.0f + truck->velocity * 2.5f);
    StartRide();
    EXPECT_FLOAT_EQ(truck->playerVelocity, 30.0f);
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(TruckZ(), 300.0f + truck->velocity * 2.5f) << "it waits";
    const float z = RiderZWhen([&] { return truck->isOn; });
    // The lead is taken from the rider's speed here: 2.5 s · 30 = 75 units before the controller,
    // not before the waiting truck.
    EXPECT_NEAR(z, 300.0f - 75.0f, FrameTravel() * 1.01f);
    // The horn has its own delay of a tenth of a second after the start; the 0.15 s below runs
    // past it.
    EXPECT_FALSE(truck->hornAudio->isPlaying());
    RunSeconds(0.15f);
    EXPECT_TRUE(truck->hornAudio->isPlaying());
    // After the honk the cool time is set to a value far longer than the charge lasts.
    EXPECT_GT(truck->hornCoolTime, 100.0f) << "it honks only once";
    // both reach the controller's position together
    RunUntil([&] { return TruckZ() <= 300.0f; });
    // In 2.5 s the rider covers 75 units and the truck its whole start offset, so both arrive at
    // 300. Two frames of their joint travel are allowed for the late start and the late arrival.
    EXPECT_NEAR(RiderZ(), 300.0f, (truck->velocity + 30.0f) * kDt * 2.0f);
    // the trailers ride behind it
    EXPECT_NEAR(truck->traillers[0]->transform()->position().z, TruckZ() + 5.35f, 1e-3f);
    EXPECT_FALSE(rider->IsCrashed());
}

TEST_F(TruckTest, NothingMovesWhileTheRiderIsDown) {
    StartRide();
    RunUntil([&] { return truck->isOn; });
    rider->SetDriveState(State::Die);
    // Read right after the state change with no frame in between, so even one further step would
    // show.
    const float z = TruckZ();
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(TruckZ(), z);
}

TEST_F(TruckTest, ABoostHitOnATrailerBreaksUpTheWholeTruckOnce) {
    StartRide();
    TraillerObstacleController* first = truck->traillers[0];
    TraillerObstacleController* second = truck->traillers[1];
    // a normal hit is an ordinary (heavy) obstacle hit
    first->ProcessCollision(first->transform()->position(), Dir());
    EXPECT_FALSE(truck->isCrashed);
    // The trailer still hangs on the anchor, so it goes on riding with the truck.
    EXPECT_EQ(first->transform()->parent(), truck->truckAnchor);
    // Only the first trailer is hit, yet the loop below expects both to be loose.
    first->ProcessBoostCrash(first->transform()->position(), Dir());
    EXPECT_TRUE(truck->isCrashed);
    for (TraillerObstacleController* t : truck->traillers) {
        auto* body = t->GetComponent<engine::Rigidbody>();
        // Without a parent the trailer is no longer carried along by the anchor, and with no
        // constraints left physics can turn it about every axis.
        EXPECT_EQ(t->transform()->parent(), nullptr);
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(body->constraints, engine::Rigidbody::Constraints::None);
    }
    RunSeconds(0.5f);
    // a second boost hit on the other trailer changes nothing more
    auto* marker = first->GetComponent<engine::Rigidbody>();
    // The first trailer is put back by hand to its state before the crash. A second break-up would
    // loosen it again, and the two checks after the hit would see that.
    marker->isKinematic = true;
    first->transform()->SetParent(truck->truckAnchor, true);
    second->ProcessBoostCrash(second->transform()->position(), Dir());
    EXPECT_TRUE(marker->isKinematic);
    EXPECT_EQ(first->transform()->parent(), truck->truckAnchor);
    // the truck itself keeps its place in the hierarchy
    EXPECT_EQ(truck->truckAnchor->parent(), go->transform());
}

TEST_F(HazardTest, TheBisonWaitsSixtyUnitsAheadAndMeetsATopSpeedRiderWhereItWasPlaced) {
    engine::GameObject* go = Place("Prefab/Track/JungleBison", {3, 0.5f, 200});
    auto* bison = go->GetComponent<JungleBisonController>();
    StartRide();
    EXPECT_FLOAT_EQ(bison->velocity, 24.0f);
    EXPECT_EQ(bison->originPos, glm::vec3(3, 0.5f, 200));
    // The bison waits at 200 + 24 · 2.5 = 260. It stands at height 0, not at the 0.5 it was placed
    // at, while originPos keeps the full placement.
    EXPECT_EQ(go->transform()->position(), glm::vec3(3, 0, 260));
    const float z = RiderZWhen([&] { return bison->isOn; });
    EXPECT_NEAR(z, 200.0f - 75.0f, FrameTravel() * 1.01f);
    // Taken after the start was seen, so the second that follows is all charge: 24 units, give or
    // take one frame.
    const float start = go->transform()->position().z;
    RunSeconds(1.0f);
    EXPECT_NEAR(go->transform()->position().z, start - 24.0f, 24.0f * kDt * 1.01f);
    RunUntil([&] { return go->transform()->position().z <= 200.0f; });
    EXPECT_NEAR(RiderZ(), 200.0f, (24.0f + 30.0f) * kDt * 2.0f);
    rider->SetDriveState(State::Die);
    // The rider is already down when this is read, so the bison must not take one more step.
    const float held = go->transform()->position().z;
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().z, held);
}

TEST_F(HazardTest, ProximityHazardsStillFireWhileTheRiderIsInvincible) {
    // With a trigger distance of 150 the weight should start when the rider passes 50.
    engine::GameObject* go = Place("Prefab/Track/StoneWeight", {0, 0, 200});
    auto* weight = go->GetComponentInChildren<StoneWeightController>();
    StartRide();
    // Ten seconds last well beyond the stretch to z = 60, which takes about 2 s at top speed, so
    // the trigger point is passed while invincible.
    rider->SetOnInvincibility(10.0f);
    RunUntil([&] { return RiderZ() > 60.0f; });
    EXPECT_TRUE(weight->isOn);
}

TEST_F(HazardTest, ALavaTrackCollapsesThreeSecondsAheadRaisingDustTwice) {
    engine::GameObject* go = Place("Prefab/Track/CollapsedLavaTrack", {0, 0, 200});
    auto* lava = go->GetComponent<CollapsedLavaTrackController>();
    StartRide();
    EXPECT_FLOAT_EQ(lava->triggerDistance, 90.0f);
    // The start of the animation serves as the trigger signal here.
    const float z = RiderZWhen([&] { return lava->collapsedAnimation->isPlaying(); });
    EXPECT_NEAR(z, 200.0f - 90.0f, FrameTravel() * 1.01f);
    // The first dust comes with the collapse; the second must start later than 0.1 s but no later
    // than 1 s after it.
    RunSeconds(0.1f);
    EXPECT_TRUE(lava->firstDustFx->isPlaying());
    EXPECT_FALSE(lava->secondDustFx->isPlaying());
    RunSeconds(0.9f);
    EXPECT_TRUE(lava->secondDustFx->isPlaying());
    // This makes 2.5 s in all, by which time the animation must have ended by itself.
    RunSeconds(1.5f);
    EXPECT_FALSE(lava->collapsedAnimation->isPlaying()) << "it plays once";
    // The piece stays down after the animation ends and does not return to its starting pose.
    EXPECT_LT(go->transform()->Find("Piece7")->localPosition.y, -2.0f);
}

TEST_F(HazardTest, HazardsThatStartBeforeTheRiderIsBuiltWaitForItsTopSpeed) {
    // a scene where the hazards come before the rider: they start first
    engine::World::Get().DestroyAll();
    engine::GameObject* weightGo = Place("Prefab/Track/StoneWeight", {0, 0, 250});
    engine::GameObject* bisonGo = Place("Prefab/Track/JungleBison", {3, 0, 300});
    BuildTrackRide();
    StartRide();
    auto* weight = weightGo->GetComponentInChildren<StoneWeightController>();
    auto* bison = bisonGo->GetComponent<JungleBisonController>();
    // The hazards could not know the top speed when they started, so the derived values are read
    // after a frame has run.
    Run(1);
    EXPECT_FLOAT_EQ(weight->triggerDistance, 150.0f);
    EXPECT_FLOAT_EQ(bison->playerVelocity, 30.0f);
    // updating before the rider, the weight sees the rider's z of the frame before
    const float z = RiderZWhen([&] { return weight->isOn; });
    // The weight acts on a z that is one frame old, so the rider is one to two frames' travel past
    // 100 when it fires. The expected value is the near end of that span and the tolerance reaches
    // the far end.
    EXPECT_NEAR(z, 100.0f + FrameTravel(), FrameTravel() * 1.01f);
}

}  // namespace
