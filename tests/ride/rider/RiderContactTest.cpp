// Contacts between the rider and the track: pads by kind (the pad first, then
// the rider), pad exits on the pad's own object, obstacles told how they were
// hit and then the rider's hit, the base obstacle reactions, and whole rides
// into pads and obstacles with the physics step running.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "ride/rider/RiderPhysicsCollisionController.h"
#include "ride/track/CollisionComponentController.h"
#include "ride/track/TriggerComponentController.h"
#include "support/RideFixture.h"

namespace {

using ride_test::kDt;
using Kind = TriggerComponentController::TriggerComponentType;
using ObstacleKind = CollisionComponentController::CollisionComponentType;
using State = RiderController::RiderDriveState;

/// A pad that writes down its own reactions and what the rider had at that moment.
class RecordingPad : public TriggerComponentController {
public:
    // Notes the rider's gold at the moment of the call, which shows who acted first: a coin pad
    // sees 0 here if it is told before the rider is paid.
    void ProcessTriggerEnter() override {
        ++enters;
        goldAtEnter = RiderController::Instance()->CurrentGameGold();
    }
    void ProcessTriggerExit() override { ++exits; }
    int enters = 0;
    int exits = 0;
    // Stays at -1 until the pad is entered, since 0 is a real amount of gold.
    int goldAtEnter = -1;
};

/// An obstacle that writes down how it was hit, then reacts as the base does.
class RecordingObstacle : public CollisionComponentController {
public:
    // The hit is written down before the base reacts, so the obstacle still behaves like an
    // ordinary one.
    void ProcessCollision(glm::vec3 point, glm::vec3 dir) override {
        normal.push_back(dir);
        points.push_back(point);
        CollisionComponentController::ProcessCollision(point, dir);
    }
    void ProcessBoostCrash(glm::vec3 point, glm::vec3 dir) override {
        boost.push_back(dir);
        points.push_back(point);
        CollisionComponentController::ProcessBoostCrash(point, dir);
    }
    // The two direction lists tell a normal hit from a boost hit by which of them grew, while
    // points takes the hits of both kinds in the order they came.
    std::vector<glm::vec3> normal, boost, points;
};

class ContactTest : public ride_test::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        BuildRide();
        Run(1);
    }
    // Without a volume argument the pad's own object serves as the volume. With one, the caller
    // gets an object two levels down that has no pad itself, so the pad has to be found through
    // its parents.
    RecordingPad* Pad(Kind kind, engine::GameObject** volume = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("Pad");
        auto* pad = go->AddComponent<RecordingPad>();
        pad->triggerCompType = kind;
        if (volume != nullptr) {
            // the volume several levels below the pad
            engine::GameObject* mid = engine::GameObject::Create("Model", go->transform());
            *volume = engine::GameObject::Create("Volume", mid->transform());
        }
        return pad;
    }
};

// The one coin shows up both in the ride's gold and in the saved profile's.
TEST_F(ContactTest, ACoinVolumeNestedBelowItsPadTellsThePadFirstThenPaysTheRider) {
    engine::GameObject* volume = nullptr;
    RecordingPad* coin = Pad(Kind::SmallCoin, &volume);
    triggerCtrl->ProcessPadEntry(volume);
    EXPECT_EQ(coin->enters, 1);
    EXPECT_EQ(coin->goldAtEnter, 0);  // the pad reacted before the gold was added
    EXPECT_EQ(rider->CurrentGameGold(), 1);
    EXPECT_EQ(Profile().gold, 1);
}

TEST_F(ContactTest, EachPadKindActsOnTheRiderAsItShould) {
    // Each row lists the full state expected after one entry, so an effect that a kind should not
    // have fails as well as a missing one.
    struct Case {
        Kind kind;
        bool slide, boost, jump, crash, star;
    };
    const Case cases[] = {
        {Kind::DangerousOvertake, false, false, false, false, false},
        {Kind::EndPoint, false, false, false, false, false},
        {Kind::Oil, true, false, false, false, false},
        {Kind::BoostCharger, false, true, false, false, false},
        {Kind::JumpingBoard, false, false, true, false, false},
        {Kind::Star, false, false, false, false, true},
        {Kind::JungleFlameThrower, false, false, false, true, false},
        {Kind::LavaBreakTrack, false, false, false, false, false},
        {Kind::Manhole, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RecordingPad* pad = Pad(c.kind);
        triggerCtrl->ProcessPadEntry(pad->gameObject());
        // The pad is told of the entry for every kind, even those that leave the rider unchanged.
        EXPECT_EQ(pad->enters, 1);
        EXPECT_EQ(rider->isSlide, c.slide);
        EXPECT_EQ(rider->DriveState() == State::Boost, c.boost);
        EXPECT_EQ(rider->isJump, c.jump);
        EXPECT_EQ(rider->IsCrashed(), c.crash);
        EXPECT_EQ(rider->isEarnedStar, c.star);
        EXPECT_EQ(rider->CurrentGameGold(), 0);
        // a fresh ride for the next kind
        ResetAll();
        // The effects stay on the rider, so without a new ride the slide from the Oil row would
        // still be set when the BoostCharger row is checked. These are the same steps as in the
        // fixture's SetUp.
        RideFixture::SetUp();
        BuildRide();
        Run(1);
    }
}

// A manhole normally both throws and crashes the rider. Invincibility holds back only the crash,
// so the two effects must not depend on each other.
TEST_F(ContactTest, AManholeDuringInvincibilityStillThrowsTheRiderUp) {
    rider->SetOnInvincibility(3.0f);
    triggerCtrl->ProcessPadEntry(Pad(Kind::Manhole)->gameObject());
    EXPECT_TRUE(rider->isJump);
    EXPECT_FALSE(rider->IsCrashed());
}

// Entry searches up through the parents but exit looks only at the object it is given. The same
// nested volume that would report an entry therefore reports no exit.
TEST_F(ContactTest, LeavingAPadTellsOnlyAPadOnTheVolumeItself) {
    engine::GameObject* volume = nullptr;
    RecordingPad* nested = Pad(Kind::DangerousOvertake, &volume);
    triggerCtrl->ProcessPadExit(volume);
    EXPECT_EQ(nested->exits, 0);
    triggerCtrl->ProcessPadExit(nested->gameObject());
    EXPECT_EQ(nested->exits, 1);
    EXPECT_EQ(nested->enters, 0);
}

TEST_F(ContactTest, ThingsWithoutAPadOrObstacleAreIgnored) {
    engine::GameObject* scenery = engine::GameObject::Create("Tree");
    triggerCtrl->ProcessPadEntry(scenery);
    triggerCtrl->ProcessPadExit(scenery);
    // This fixture has no bike template to bring a contact handler, so the test adds one and links
    // it to the rider by hand.
    auto* handler = riderObject->AddComponent<RiderPhysicsCollisionController>();
    handler->rider = rider;
    handler->ProcessObstacleContact(scenery, glm::vec3(0.0f));
    EXPECT_FALSE(rider->IsCrashed());
    EXPECT_EQ(rider->CurrentGameGold(), 0);
}

TEST_F(ContactTest, AnObstacleIsToldHowItWasHitAlongTheLiftedTravelAndTheRiderTakesTheHit) {
    auto* handler = riderObject->AddComponent<RiderPhysicsCollisionController>();
    handler->rider = rider;
    // Steering to the side gives the travel an x part, and the two frames let the movement take it
    // up. On a straight course a handler that dropped x would pass unnoticed.
    rider->OnDrag(4.5f);
    Run(2);
    const glm::vec3 travel = rider->GetDirection();
    ASSERT_GT(travel.x, 0.0f);
    // The travel's y is replaced by 0.5 before normalising. Straight travel of (0, 0, 1) would
    // become about (0, 0.447, 0.894).
    const glm::vec3 dir = glm::normalize(glm::vec3(travel.x, 0.5f, travel.z));

    engine::GameObject* cone = engine::GameObject::Create("Cone");
    engine::GameObject* part = engine::GameObject::Create("Part", cone->transform());
    auto* obstacle = cone->AddComponent<RecordingObstacle>();
    // The contact reports the child part, and the obstacle is found on its parent. The contact
    // point is handed on unchanged.
    handler->ProcessObstacleContact(part, glm::vec3(1.0f, 0.4f, 9.0f));
    ASSERT_EQ(obstacle->normal.size(), 1u);
    EXPECT_NEAR(glm::length(obstacle->normal[0] - dir), 0.0f, 1e-5f);
    EXPECT_EQ(obstacle->points[0], glm::vec3(1.0f, 0.4f, 9.0f));
    EXPECT_TRUE(rider->IsCrashed());

    // The boost takes effect at once, with no frame in between, so the next contact already goes
    // to ProcessBoostCrash and the list of normal hits stays at one.
    rider->AddBoost(100);
    handler->ProcessObstacleContact(cone, glm::vec3(0.0f));
    EXPECT_EQ(obstacle->boost.size(), 1u);
    EXPECT_EQ(obstacle->normal.size(), 1u);
    EXPECT_EQ(session->crashCount, 1);  // the boosting rider loses nothing
}

class ObstacleBodyTest : public ride_test::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        // Bodies gain velocity only with the physics running, so these tests start the subsystems,
        // without a window.
        engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
    }
    void TearDown() override {
        // The objects go first, while the physics that holds their bodies is still running. Only
        // then are the subsystems stopped.
        engine::World::Get().DestroyAll();
        engine::Application::StopSubsystems();
        RideFixture::TearDown();
    }
    static CollisionComponentController* Obstacle(ObstacleKind kind, const glm::vec3& at) {
        engine::GameObject* go = engine::GameObject::Create("Obstacle");
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // With gravity of 9.81 a single 0.02 s step would add about 0.2 downwards, far beyond the
        // tolerance of 1e-4 in the velocity checks.
        body->useGravity = false;
        go->AddComponent<engine::BoxCollider>();
        auto* obstacle = go->AddComponent<CollisionComponentController>();
        obstacle->collisionCompType = kind;
        return obstacle;
    }
    // Needs an obstacle with a Rigidbody, as Obstacle() makes them, because the component is used
    // without a null check.
    static glm::vec3 VelocityOf(const CollisionComponentController* o) {
        return o->GetComponent<engine::Rigidbody>()->velocity();
    }
};

TEST_F(ObstacleBodyTest, ACommonObstacleHopsHeavyOnesAndOilStay) {
    auto* common = Obstacle(ObstacleKind::CommonObstacle, {0, 0, 10});
    auto* heavy = Obstacle(ObstacleKind::HeavyObstacle, {5, 0, 10});
    auto* oil = Obstacle(ObstacleKind::Oil, {-5, 0, 10});
    // One frame lets the new objects start before they are hit, and the one after the hits carries
    // the reaction into the velocities that are read.
    RunFrames(1, 0.02f);
    const glm::vec3 dir = glm::normalize(glm::vec3(0.0f, 0.5f, 1.0f));
    for (auto* o : {common, heavy, oil}) {
        o->ProcessCollision(o->transform()->position(), dir);
    }
    RunFrames(1, 0.02f);
    // The hop is not the hit direction scaled up: dir is about (0, 0.447, 0.894), twice as much
    // forward as up, while the hop goes three up for one forward.
    EXPECT_NEAR(glm::length(VelocityOf(common) - glm::vec3(0, 3, 1)), 0.0f, 1e-4f);
    EXPECT_EQ(VelocityOf(heavy), glm::vec3(0.0f));
    EXPECT_EQ(VelocityOf(oil), glm::vec3(0.0f));
}

// A heavy obstacle ignores a normal hit, so its flight here shows that a boost hit does not spare
// it for its kind.
TEST_F(ObstacleBodyTest, ABoostHitKnocksAnyObstacleAwayAtTwentyFiveAlongTheHit) {
    auto* heavy = Obstacle(ObstacleKind::HeavyObstacle, {0, 0, 10});
    RunFrames(1, 0.02f);
    const glm::vec3 dir = glm::normalize(glm::vec3(0.2f, 0.5f, 1.0f));
    heavy->ProcessBoostCrash(glm::vec3(0.0f, 0.3f, 9.5f), dir);
    RunFrames(1, 0.02f);
    // As dir has length 1, the speed is 25 whatever the angle. Here dir is about (0.176, 0.440,
    // 0.880), which gives about (4.4, 11.0, 22.0).
    EXPECT_NEAR(glm::length(VelocityOf(heavy) - dir * 25.0f), 0.0f, 1e-3f);
}

/// A bike like the real templates: a body frozen in every axis, a box run collider, a
/// disabled ragdoll collider, the contact handler and the effects, and a "Sheet".
nlohmann::json BikeDocument() {
    // In the component references "." is the bike's own object and "./Wreck" its child. The wreck
    // collider starts disabled, so only the run collider meets obstacles during a normal ride.
    return nlohmann::json::parse(R"({
      "name": "Bike",
      "components": [
        {"class": "Rigidbody", "constraints": "FreezeAll", "useGravity": false},
        {"class": "BoxCollider", "center": [0, 0.6, 0], "size": [0.8, 1.2, 2.0]},
        {"class": "RiderPhysicsCollisionController", "localRigidbody": ".",
         "runCollider": ".", "ragdollCollider": "./Wreck"},
        {"class": "RiderFxController"}
      ],
      "children": [
        {"name": "Sheet"},
        {"name": "Wreck", "components": [{"class": "SphereCollider", "enabled": false}]}
      ]
    })");
}

class RideContactTest : public ObstacleBodyTest {
protected:
    void SetUp() override {
        ObstacleBodyTest::SetUp();
        // The rider keeps a pointer to this prefab, so the document has to be filled in before the
        // first frame builds the bike from it.
        bike.document = BikeDocument();
        BuildRide();
        // Every bike type gets the same template, so the profile's choice of bike makes no
        // difference. This must come before Run(1), as the bike is built in that frame.
        rider->bikePrefabs.assign(UserConfig::bikeCount, &bike);
        // the rider root meets the pads: a trigger on a kinematic body
        riderObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
        // This trigger has the same centre and size as the bike's run collider. The trigger serves
        // the pads, the bike's solid box the obstacles.
        auto* volume = riderObject->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->center = glm::vec3(0, 0.6f, 0);
        volume->size = glm::vec3(0.8f, 1.2f, 2.0f);
        Run(1);
        // Unlike in ContactTest, the ride itself has to find the handler on the bike and link it
        // to the rider. The tests below rely on that.
        ASSERT_NE(rider->physicsCollisionCtrl, nullptr);
        ASSERT_EQ(rider->physicsCollisionCtrl->rider, rider);
    }
    // At a height of 0.5 the cone lies within the bike's box, which reaches from 0 to 1.2. Without
    // gravity it stays there until it is hit.
    RecordingObstacle* Cone(float z, float x = 0.0f) {
        engine::GameObject* go = engine::GameObject::Create("Cone");
        go->transform()->SetPosition({x, 0.5f, z});
        go->AddComponent<engine::Rigidbody>()->useGravity = false;
        go->AddComponent<engine::BoxCollider>();
        return go->AddComponent<RecordingObstacle>();
    }
    // A member, so that it outlives the ride: TearDown destroys the world before the fixture's
    // members go.
    engine::Prefab bike;
};

TEST_F(RideContactTest, RidingIntoAConeCrashesTheRiderAndTheConeHops) {
    RecordingObstacle* cone = Cone(6.0f);
    // The wait ends after 64 frames at the latest, and the assert that follows tells a crash from
    // a cone that was never reached.
    RunUntil([&] { return rider->IsCrashed(); }, 64);
    ASSERT_TRUE(rider->IsCrashed());
    EXPECT_EQ(cone->normal.size(), 1u);
    EXPECT_EQ(session->crashCount, 1);
    // invincible: the run collider is off, so the next cone is neither hit nor pushed
    EXPECT_FALSE(rider->physicsCollisionCtrl->runCollider->enabled());
    RecordingObstacle* second = Cone(rider->transform()->position().z + 8.0f);
    RunSeconds(1.0f);
    EXPECT_TRUE(second->normal.empty());
    EXPECT_EQ(second->GetComponent<engine::Rigidbody>()->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(session->crashCount, 1);
    // Together with the second before, this is 3.1 s after the crash, when the invincibility is
    // over and the collider must be back on.
    RunSeconds(2.1f);
    EXPECT_TRUE(rider->physicsCollisionCtrl->runCollider->enabled());
}

TEST_F(RideContactTest, RidingIntoAConeWhileBoostingSmashesItAside) {
    // The boost starts before the cone exists, so no frame can bring a normal hit first.
    rider->AddBoost(100);
    RecordingObstacle* cone = Cone(8.0f);
    RunUntil([&] { return !cone->boost.empty(); }, 64);
    ASSERT_EQ(cone->boost.size(), 1u);
    Run(3);
    // Only a lower bound is checked in the running ride. The exact speed of 25 is checked by the
    // test that calls ProcessBoostCrash directly.
    EXPECT_GT(glm::length(cone->GetComponent<engine::Rigidbody>()->velocity()), 10.0f);
    EXPECT_FALSE(rider->IsCrashed());
}

TEST_F(RideContactTest, RidingThroughACoinPadPaysOnce) {
    engine::GameObject* pad = engine::GameObject::Create("Coin");
    pad->transform()->SetPosition({0.0f, 0.5f, 5.0f});
    auto* coin = pad->AddComponent<RecordingPad>();
    coin->triggerCompType = Kind::SmallCoin;
    // The trigger sits on the pad's own object, which the exit needs, since leaving a volume does
    // not search the parents.
    pad->AddComponent<engine::BoxCollider>()->isTrigger = true;
    RunSeconds(1.0f);
    // The rider's trigger and the bike's solid box both pass through the pad, yet it must count
    // one entry and pay one coin.
    EXPECT_EQ(coin->enters, 1);
    EXPECT_EQ(coin->exits, 1);
    EXPECT_EQ(rider->CurrentGameGold(), 1);
}

TEST_F(RideContactTest, TheRagdollStateThrowsRiderAndBikeOffAndTheBikeCanBeRevived) {
    engine::Prefab ragdoll;
    // Only the pelvis and the head carry bodies here. Neither has gravity, so the velocity of the
    // throw can be read back unchanged.
    ragdoll.document = nlohmann::json::parse(R"({"name": "Ragdoll", "children": [
        {"name": "Bip001", "children": [
          {"name": "Bip001 Pelvis", "components": [
             {"class": "Rigidbody", "useGravity": false}, {"class": "SphereCollider"}],
           "children": [{"name": "Bip001 Spine", "children": [{"name": "Bip001 Neck",
             "children": [{"name": "Bip001 Head", "components": [
               {"class": "Rigidbody", "useGravity": false},
               {"class": "SphereCollider", "radius": 0.2}]}]}]}]}]}]})");
    // The ride from SetUp was built without a ragdoll, and templates are taken up in a ride's
    // first frame. A new ride is needed, with both templates set before Run(1).
    EndRide();
    BuildRide();
    rider->bikePrefabs.assign(UserConfig::bikeCount, &bike);
    rider->ragdollPrefab = &ragdoll;
    Run(1);
    ASSERT_NE(rider->riderRagdoll, nullptr);
    ASSERT_FALSE(rider->riderRagdoll->activeSelf());
    const glm::vec3 fly(0.0f, 5.0f, 10.0f);
    rider->SetOnRagdollState(fly);
    EXPECT_TRUE(rider->riderRagdoll->activeSelf());
    // Figure and bike are cut loose from the rider, or its movement would go on carrying them
    // along with their own flight.
    EXPECT_EQ(rider->riderRagdoll->transform()->parent(), nullptr);
    EXPECT_EQ(rider->bikeObj->transform()->parent(), nullptr);
    RiderPhysicsCollisionController* wreck = rider->physicsCollisionCtrl;
    EXPECT_FALSE(wreck->runCollider->enabled());
    EXPECT_TRUE(wreck->ragdollCollider->enabled());
    // A body still frozen in every axis could not take up the throw, so the constraints have to go
    // when the wreck collider takes over.
    EXPECT_EQ(wreck->localRigidbody->constraints, engine::Rigidbody::Constraints::None);
    RunFrames(2, 0.02f);
    for (const char* path :
         {"Bip001/Bip001 Pelvis", "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head"}) {
        const auto* body = rider->riderRagdoll->transform()
                               ->Find(path)
                               ->gameObject()
                               ->GetComponent<engine::Rigidbody>();
        // Both bodies get the full velocity, however deep they sit in the hierarchy, so the figure
        // flies off in one piece.
        EXPECT_NEAR(glm::length(body->velocity() - fly), 0.0f, 1e-3f) << path;
    }
    // Revive undoes the throw for the bike: it hangs under the given parent again at local zero,
    // the two colliders swap back and the body is frozen, ready to be carried by the rider.
    wreck->Revive(rider->transform());
    EXPECT_EQ(rider->bikeObj->transform()->parent(), rider->transform());
    EXPECT_EQ(rider->bikeObj->transform()->localPosition, glm::vec3(0.0f));
    EXPECT_TRUE(wreck->runCollider->enabled());
    EXPECT_FALSE(wreck->ragdollCollider->enabled());
    EXPECT_EQ(wreck->localRigidbody->constraints, engine::Rigidbody::Constraints::FreezeAll);
}

}  // namespace
