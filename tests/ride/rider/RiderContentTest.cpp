// The rider's real content: every bike template built in a ride with the
// figure and the ragdoll, the lean and the hit spin of the clips, the wheels,
// the ragdoll thrown off as five bodies, and the ride scene riding each bike
// of the profile.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/Renderer.h"
#include "ride/effects/RiderFxController.h"
#include "ride/rider/BikeWheelSpin.h"
#include "ride/rider/RiderPhysicsCollisionController.h"
#include "support/RideFixture.h"

namespace {

using ride_test::kDt;
using BikeType = UserConfig::BikeType;
using ParameterKind = engine::AnimatorController::ParameterType;

std::string BikePath(int bike) {
    return "Prefab/Bike/Bike" + std::to_string(bike);
}

bool Declares(const engine::AnimatorController* controller, const std::string& name,
              ParameterKind type) {
    if (controller == nullptr) {
        return false;
    }
    for (const auto& p : controller->parameters) {
        if (p.name == name && p.type == type) {
            return true;
        }
    }
    return false;
}

/// A ride with physics on the real bike, figure and ragdoll templates.
class RiderContentTest : public ride_test::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
    }
    void TearDown() override {
        engine::World::Get().DestroyAll();
        engine::Application::StopSubsystems();
        RideFixture::TearDown();
    }
    void StartRide(int bike) {
        Profile().currentBikeType = static_cast<BikeType>(bike);
        BuildRide();
        for (int b = 0; b < UserConfig::bikeCount; ++b) {
            rider->bikePrefabs.push_back(engine::Resources::Load<engine::Prefab>(BikePath(b)));
        }
        rider->riderPrefab = engine::Resources::Load<engine::Prefab>("Prefab/Rider/RiderFigure");
        rider->ragdollPrefab = engine::Resources::Load<engine::Prefab>("Prefab/Rider/RiderRagdoll");
        Run(1);
        ASSERT_NE(rider->bikeObj, nullptr);
        ASSERT_NE(rider->riderObj, nullptr);
        ASSERT_NE(rider->riderRagdoll, nullptr);
    }
    engine::Transform* Sheet() const { return rider->bikeObj->transform()->Find("Sheet"); }
};

class EveryBikeTest : public RiderContentTest, public testing::WithParamInterface<int> {};

TEST_P(EveryBikeTest, BuildsWithWhatTheRideNeedsAndTheFigureSeated) {
    const int bike = GetParam();
    StartRide(bike);
    engine::GameObject* bikeObj = rider->bikeObj;
    EXPECT_EQ(bikeObj->name(), "Bike" + std::to_string(bike));
    EXPECT_NE(bikeObj->GetComponent<engine::ModelInstance>(), nullptr);
    engine::Transform* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(sheet->localPosition.y, 0.5f);  // the seat, not the road

    // the figure and the hidden ragdoll sit on the seat, facing down the track
    EXPECT_EQ(rider->riderObj->transform()->parent(), sheet);
    EXPECT_NEAR(glm::distance(rider->riderObj->transform()->position(), sheet->position()), 0.0f,
                1e-4f);
    EXPECT_NEAR(glm::distance(rider->riderRagdoll->transform()->position(), sheet->position()),
                0.0f, 1e-4f);
    const glm::vec3 ahead = rider->riderObj->transform()->rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(ahead.z, 1.0f, 1e-4f);
    EXPECT_FALSE(rider->riderRagdoll->activeSelf());

    // the bike's animator takes the rider's parameters; the figure has the set of this bike
    ASSERT_NE(rider->bikeAnimator, nullptr);
    const engine::AnimatorController* bikeCtrl = rider->bikeAnimator->runtimeAnimatorController;
    EXPECT_TRUE(Declares(bikeCtrl, "Speed", ParameterKind::Float));
    EXPECT_TRUE(Declares(bikeCtrl, "MovementX", ParameterKind::Float));
    EXPECT_TRUE(Declares(bikeCtrl, "IsHitRotation", ParameterKind::Trigger));
    ASSERT_NE(rider->riderAnimator, nullptr);
    const engine::AnimatorController* figureCtrl = rider->riderAnimator->runtimeAnimatorController;
    ASSERT_NE(figureCtrl, nullptr);
    EXPECT_EQ(figureCtrl->path(), "Animations/Rider/Bike" + std::to_string(bike));
    EXPECT_TRUE(Declares(figureCtrl, "Speed", ParameterKind::Float));
    EXPECT_TRUE(Declares(figureCtrl, "MovementX", ParameterKind::Float));

    // the contact handler: a body frozen in every axis but not kinematic, so the rider
    // carries it and obstacles still report their hits; the wreck collider waits
    RiderPhysicsCollisionController* handler = rider->physicsCollisionCtrl;
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->rider, rider);
    ASSERT_NE(handler->localRigidbody, nullptr);
    EXPECT_EQ(handler->localRigidbody->gameObject(), bikeObj);
    EXPECT_FALSE(handler->localRigidbody->isKinematic);
    EXPECT_EQ(handler->localRigidbody->constraints, engine::Rigidbody::Constraints::FreezeAll);
    ASSERT_NE(handler->runCollider, nullptr);
    ASSERT_NE(handler->ragdollCollider, nullptr);
    EXPECT_TRUE(handler->runCollider->enabled());
    EXPECT_FALSE(handler->runCollider->isTrigger);
    EXPECT_FALSE(handler->ragdollCollider->enabled());
    EXPECT_FALSE(handler->ragdollCollider->isTrigger);

    EXPECT_NE(rider->riderFxCtrl, nullptr);
    // the bike rides with the rider, the rider's materials include the bike's and the figure's
    Run(16);
    EXPECT_NEAR(glm::distance(bikeObj->transform()->position(), rider->transform()->position()),
                0.0f, 1e-4f);
    EXPECT_GE(rider->sharedMaterialList.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(SevenBikes, EveryBikeTest, testing::Range(0, UserConfig::bikeCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Bike" + std::to_string(info.param);
                         });

/// The bike built on its own, its lean set directly: what the clips do with "MovementX".
class LeanTest : public testing_support::WorldFixture {
protected:
    struct Pose {
        float seatX;  // the seat's world x: where the bank carries the figure
        float headX;  // the figure's head across the seat: its own lean on top of the bike's
    };
    Pose PoseAt(int bike, float movementX) {
        engine::World::Get().DestroyAll();
        engine::GameObject* bikeObj =
            engine::Instantiate(engine::Resources::Load<engine::Prefab>(BikePath(bike)));
        engine::Transform* sheet = bikeObj->transform()->Find("Sheet");
        engine::GameObject* figure = engine::Instantiate(
            engine::Resources::Load<engine::Prefab>("Prefab/Rider/RiderFigure"), sheet);
        for (engine::Animator* animator : {bikeObj->GetComponent<engine::Animator>(),
                                           figure->GetComponent<engine::Animator>()}) {
            animator->SetFloat("Speed", 1.0f);
            animator->SetFloat("MovementX", movementX);
        }
        RunFrames(2, kDt);
        const engine::Transform* head =
            figure->transform()->Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head");
        return {sheet->position().x, sheet->InverseTransformPoint(head->position()).x};
    }
};

TEST_F(LeanTest, EveryBikeAndItsFigureLeanIntoTheTurnByMovementX) {
    for (int bike = 0; bike < UserConfig::bikeCount; ++bike) {
        SCOPED_TRACE("Bike" + std::to_string(bike));
        const Pose upright = PoseAt(bike, 0.0f);
        const Pose half = PoseAt(bike, 0.5f);
        const Pose right = PoseAt(bike, 1.0f);
        const Pose beyond = PoseAt(bike, 3.0f);  // the rider feeds up to 3 × the offset
        const Pose left = PoseAt(bike, -1.0f);
        EXPECT_NEAR(upright.seatX, 0.0f, 1e-4f);
        // steering right banks the bike to the right, left to the left, by the same angle
        EXPECT_GT(right.seatX, 0.1f);
        EXPECT_NEAR(left.seatX, -right.seatX, 1e-4f);
        // the blend runs through the middle and stops at the last pose
        EXPECT_GT(half.seatX, 0.4f * right.seatX);
        EXPECT_LT(half.seatX, 0.6f * right.seatX);
        EXPECT_NEAR(beyond.seatX, right.seatX, 1e-4f);
        // the figure leans into the turn further than the bike it sits on
        EXPECT_NEAR(upright.headX, 0.0f, 1e-4f);
        EXPECT_GT(right.headX, 0.04f);
        EXPECT_LT(left.headX, -0.04f);
    }
}

TEST_F(RiderContentTest, AHitSpinsTheBikeOnceRoundWithTheFigureOnIt) {
    StartRide(static_cast<int>(BikeType::RedSprite7));
    engine::Transform* bike = rider->bikeObj->transform();
    rider->HitByObstacle(0);
    float widest = 0.0f;
    for (int frame = 0; frame < 64; ++frame) {
        Run(1);
        const glm::vec3 ahead = bike->localRotation * glm::vec3(0, 0, 1);
        widest = std::max(widest, std::acos(std::clamp(ahead.z, -1.0f, 1.0f)));
        // the figure turns with the bike: it stays on the seat
        EXPECT_NEAR(glm::distance(rider->riderObj->transform()->position(), Sheet()->position()),
                    0.0f, 1e-4f);
    }
    EXPECT_GT(widest, 3.0f);  // it faced backwards on the way round
    EXPECT_EQ(rider->bikeAnimator->GetCurrentStateName(), "Ride");
    const glm::vec3 ahead = bike->localRotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(ahead.z, 1.0f, 1e-3f);  // and faces down the track again
}

TEST_F(RiderContentTest, WheelsRollWithTheRiderAndStandStillWithTheClock) {
    StartRide(static_cast<int>(BikeType::Reitwagen));
    auto* spin = rider->bikeObj->GetComponent<BikeWheelSpin>();
    ASSERT_NE(spin, nullptr);
    ASSERT_EQ(spin->wheels.size(), 2u);
    engine::Transform* front = spin->wheels[0];
    const float radius = front->localPosition.y;
    ASSERT_GT(radius, 0.2f);
    const float before = spin->angles[0];
    Run(1);
    const float turned = spin->angles[0] - before;
    EXPECT_NEAR(turned, rider->Velocity() * kDt * BikeWheelSpin::DegreesPerUnit(radius), 1e-3f);
    // rolling ahead: the top of the wheel moves forward
    const glm::vec3 top = front->localRotation * glm::vec3(0, 1, 0);
    EXPECT_GT(top.z, 0.0f);
    engine::Time::SetTimeScale(0.0f);
    const float held = spin->angles[0];
    Run(4);
    EXPECT_EQ(spin->angles[0], held);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(RiderContentTest, TheRagdollWakesItsFiveBodiesOnlyWhenThrownAndTheyFlyTogether) {
    StartRide(static_cast<int>(BikeType::Magnum));
    // hidden while riding: the parts keep their places on the seat, nothing falls
    engine::Transform* ragdoll = rider->riderRagdoll->transform();
    const auto at = [&](size_t part) {
        return ragdoll->Find(RiderController::ragdollBodyPaths[part])->position();
    };
    const glm::vec3 pelvisOnSeat = at(0) - Sheet()->position();
    const float headOverPelvis = at(4).y - at(0).y;
    RunSeconds(0.5f);
    EXPECT_FALSE(rider->riderRagdoll->activeInHierarchy());
    EXPECT_NEAR(glm::distance(at(0) - Sheet()->position(), pelvisOnSeat), 0.0f, 1e-4f);

    const glm::vec3 fly(2.0f, 6.0f, 20.0f);
    rider->SetOnRagdollState(fly);
    EXPECT_TRUE(rider->riderRagdoll->activeSelf());
    EXPECT_FALSE(rider->riderObj->activeSelf());
    RunFrames(5, 0.02f);
    // every body was thrown with the same velocity and none of them knocked another (or the
    // wreck): they all still move alike
    const glm::vec3 fall = engine::Physics::gravity() * 0.1f;
    for (const char* path : RiderController::ragdollBodyPaths) {
        const engine::Transform* part = ragdoll->Find(path);
        ASSERT_NE(part, nullptr) << path;
        const auto* body = part->gameObject()->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << path;
        EXPECT_FALSE(body->isKinematic) << path;
        EXPECT_LT(glm::distance(body->velocity(), fly + fall), 0.6f) << path;
    }
    const engine::Rigidbody* wreck = rider->physicsCollisionCtrl->localRigidbody;
    EXPECT_LT(glm::distance(wreck->velocity(), fly + fall), 0.6f);
    // the parts stay together: the head still rides above the pelvis
    EXPECT_NEAR(at(4).y - at(0).y, headOverPelvis, 0.05f);
}

/// The ride scene as the game loads it, with the profile choosing the bike.
class RideSceneTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Debug::SetQuiet(true);
        dir = std::filesystem::temp_directory_path() /
              ("vondrel-ride-content-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::PlayerPrefs::Open(dir);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        engine::Debug::SetQuiet(false);
    }
    std::filesystem::path dir;
};

TEST_F(RideSceneTest, RidesTheProfilesBikeWithItsFigureShieldAndFingerIndicator) {
    for (int bike = 0; bike < UserConfig::bikeCount; ++bike) {
        SCOPED_TRACE("Bike" + std::to_string(bike));
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/InGameScene"));
        ASSERT_NE(UserData::Instance(), nullptr);
        UserData::Instance()->currentBikeType = static_cast<BikeType>(bike);
        RunFrames(3);
        RiderController* rider = RiderController::Instance();
        ASSERT_NE(rider, nullptr);
        ASSERT_NE(rider->bikeObj, nullptr);
        EXPECT_EQ(rider->bikeObj->name(), "Bike" + std::to_string(bike));
        EXPECT_NE(rider->riderObj, nullptr);
        EXPECT_NE(rider->riderRagdoll, nullptr);
        EXPECT_NE(rider->physicsCollisionCtrl, nullptr);
        EXPECT_NE(rider->riderFxCtrl, nullptr);
        // the shield is hidden until it is put on, and has something to show
        ASSERT_NE(rider->shieldObj, nullptr);
        EXPECT_FALSE(rider->shieldObj->activeSelf());
        rider->SetOnOffShield(true);
        EXPECT_TRUE(rider->shieldObj->activeInHierarchy());
        EXPECT_FALSE(rider->shieldObj->GetComponentsInChildren<engine::Renderer>(false).empty());
        // the finger indicator marks the steering target behind the bike
        ASSERT_NE(rider->fingerIndicator, nullptr);
        rider->OnDrag(2.0f);
        EXPECT_FLOAT_EQ(rider->fingerIndicator->transform()->position().x, 2.0f);
        EXPECT_FALSE(
            rider->fingerIndicator->GetComponentsInChildren<engine::Renderer>(false).empty());
    }
}

}  // namespace
