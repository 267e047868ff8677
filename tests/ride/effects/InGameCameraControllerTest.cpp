// The chase camera over frames in a ride: the follow factor inside the bike's
// band and its glide during a boost, the trail in z only, the shake on a
// crash, the boost lens that leaves the camera's pose alone, the grey fade in
// real time while the game is frozen, the orbit view.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrading.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessVolume.h"
#include "ride/effects/CameraMotion.h"
#include "support/RideFixture.h"

namespace {

using ride_test::Frames;
using ride_test::kDt;

class ChaseCameraTest : public ride_test::RideFixture {
protected:
    // the camera as the ride scene places it, and one frame of riding
    void StartRide() {
        BuildRide();
        camera->transform()->SetPosition(origin);
        camera->transform()->SetEulerAngles(glm::vec3(18.0f, 0.0f, 0.0f));
        camera->camOriginPos = origin;
        camera->camOriginRot = camera->transform()->rotation();
        Run(1);
    }
    const glm::vec3 origin{0.5f, 6.5f, -11.0f};
};

TEST_F(ChaseCameraTest, FollowFactorStaysInTheBikesBandAndGlidesAtFivePerSecondInABoost) {
    StartRide();  // top speed 30: a = 0.75, band 5.75 to 15.75
    EXPECT_FLOAT_EQ(camera->followFactor, 5.75f);
    rider->AddBoost(100);
    ASSERT_TRUE(camera->isBoostState);
    float previous = camera->followFactor;
    for (int i = 0; i < Frames(1.0f); ++i) {
        Run(1);
        EXPECT_LE(camera->followFactor - previous, 5.0f * kDt + 1e-5f);
        previous = camera->followFactor;
    }
    EXPECT_NEAR(camera->followFactor, 10.75f, 1e-3f);
    // up to the end of the 2 s boost (the rider ends it early in its last frame)
    RunUntil([&] { return !camera->isBoostState; });
    EXPECT_GE(camera->followFactor, 15.75f - 2.0f * 5.0f * kDt - 1e-4f);
    previous = camera->followFactor;
    for (int i = 0; i < Frames(3.0f); ++i) {
        Run(1);
        EXPECT_GE(camera->followFactor, previous - 5.0f * kDt - 1e-5f);
        EXPECT_LE(camera->followFactor, previous);
        previous = camera->followFactor;
        if (i == Frames(1.0f) - 1) {
            EXPECT_NEAR(camera->followFactor, 10.75f, 3.0f * 5.0f * kDt);
        }
    }
    EXPECT_FLOAT_EQ(camera->followFactor, 5.75f);
}

TEST_F(ChaseCameraTest, TrailsTheRiderInZOnlyAndTurnsBackToItsPlacedRotation) {
    StartRide();
    camera->transform()->SetEulerAngles(glm::vec3(40.0f, 20.0f, 0.0f));  // knocked askew
    hud->onDragCallback(4.5f);  // the rider steers to the edge of the road
    RunSeconds(3.0f);
    ASSERT_NEAR(rider->transform()->position().x, 4.5f, 1e-3f);
    const glm::vec3 at = camera->transform()->position();
    EXPECT_FLOAT_EQ(at.x, origin.x);
    EXPECT_FLOAT_EQ(at.y, origin.y);
    // 11 units behind plus the settled lag of v × (1 − k) / factor at top speed 30
    const float k = kDt * 5.75f;
    EXPECT_NEAR(rider->transform()->position().z - at.z, 11.0f + 30.0f * (1.0f - k) / 5.75f, 1e-2f);
    EXPECT_NEAR(glm::dot(camera->transform()->rotation(), camera->camOriginRot), 1.0f, 1e-5f);

    // a jump does not lift the camera either
    rider->Jump();
    RunSeconds(0.5f);
    EXPECT_GT(rider->transform()->position().y, 3.0f);
    EXPECT_FLOAT_EQ(camera->transform()->position().y, origin.y);
}

TEST_F(ChaseCameraTest, ACrashShakesForThreeTenthsOfASecondWithinThreeTenthsOfAUnit) {
    StartRide();
    RunSeconds(2.0f);
    rider->HitByObstacle(0);
    int frames = 0;
    int moved = 0;
    while (camera->shakeFactor != glm::vec3(0.0f) && frames < 100) {
        Run(1);
        ++frames;
        EXPECT_LE(glm::length(camera->shakeFactor), 0.3f + 1e-6f);
        moved += camera->shakeFactor != glm::vec3(0.0f) ? 1 : 0;
        EXPECT_FLOAT_EQ(camera->transform()->position().x, origin.x + camera->shakeFactor.x);
        EXPECT_FLOAT_EQ(camera->transform()->position().y, origin.y + camera->shakeFactor.y);
    }
    // 0.3 s of frames (the crash came between frames here, so one more)
    EXPECT_GE(frames, Frames(0.3f));
    EXPECT_LE(frames, Frames(0.3f) + 2);
    EXPECT_GE(moved, Frames(0.3f) - 1);
    Run(1);
    EXPECT_EQ(camera->shakeFactor, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(camera->transform()->position().x, origin.x);
    EXPECT_FLOAT_EQ(camera->transform()->position().y, origin.y);
}

TEST_F(ChaseCameraTest, AFrozenGameHoldsTheCameraStillEvenInTheMiddleOfAShake) {
    StartRide();
    RunSeconds(1.0f);
    rider->HitByObstacle(0);
    Run(3);
    engine::Time::SetTimeScale(0.0f);  // the revive offer opens right after the crash
    Run(1);
    const glm::vec3 frozen = camera->transform()->position();
    for (int i = 0; i < 30; ++i) {
        Run(1);
        ASSERT_EQ(camera->transform()->position(), frozen) << "frame " << i;
    }
    engine::Time::SetTimeScale(1.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(camera->shakeFactor, glm::vec3(0.0f));
}

TEST_F(ChaseCameraTest, ABoostWidensOnlyThePictureEasingInAndOutWithoutAJolt) {
    StartRide();
    auto* lensCamera = camera->gameObject()->AddComponent<engine::Camera>();
    RunSeconds(0.5f);
    EXPECT_EQ(lensCamera->drawnFieldOfViewOffset, 0.0f);
    const float placedFieldOfView = lensCamera->fieldOfView;
    rider->AddBoost(100);
    ASSERT_TRUE(camera->isBoostState);
    const float widest = CameraMotion::boostFieldOfViewWiden;
    // the steepest step of a smoothstep over 0.3 s is 1.5 × widest × dt / 0.3
    const float maxStep = 1.5f * widest * kDt / CameraMotion::boostLensInTime + 1e-4f;
    float previous = 0.0f;
    int frames = 0;
    bool full = false;
    while (camera->isBoostState) {
        Run(1);
        ++frames;
        const float widen = lensCamera->drawnFieldOfViewOffset;
        EXPECT_LE(std::abs(widen - previous), maxStep) << "frame " << frames;
        previous = widen;
        full = full || widen == widest;
        // the steering ray's camera: placed pose and field of view all through the boost
        EXPECT_EQ(lensCamera->fieldOfView, placedFieldOfView);
        EXPECT_FLOAT_EQ(camera->transform()->position().y, origin.y);
        EXPECT_FLOAT_EQ(camera->transform()->position().x, origin.x);
        if (frames == Frames(0.3f) + 1) {
            EXPECT_FLOAT_EQ(widen, widest);
            EXPECT_EQ(lensCamera->drawnEyeOffset, CameraMotion::boostEyeOffset);
        }
    }
    EXPECT_TRUE(full);
    // it goes more slowly than it came, and ends exactly at the plain lens
    const float outStep = 1.5f * widest * kDt / CameraMotion::boostLensOutTime + 1e-4f;
    for (int i = 0; i < Frames(0.8f) + 1; ++i) {
        Run(1);
        EXPECT_LE(std::abs(lensCamera->drawnFieldOfViewOffset - previous), outStep);
        previous = lensCamera->drawnFieldOfViewOffset;
    }
    EXPECT_EQ(lensCamera->drawnFieldOfViewOffset, 0.0f);
    EXPECT_EQ(lensCamera->drawnEyeOffset, glm::vec3(0.0f));
}

TEST_F(ChaseCameraTest, TheOrbitViewDriftsBesideTheRiderAndFacesIt) {
    StartRide();
    rider->SetDriveState(RiderController::RiderDriveState::Die);  // the rider stands still
    camera->SetOnOffGameOverView(true);
    RunSeconds(5.0f);
    const glm::vec3 target = rider->transform()->position();
    const glm::vec3 at = camera->transform()->position();
    EXPECT_NEAR(glm::distance(at, target + CameraMotion::orbitOffset), 0.0f, 1e-2f);
    EXPECT_NEAR(glm::dot(camera->transform()->forward(), glm::normalize(target - at)), 1.0f, 1e-3f);
}

// The ride camera's own template, with its post-processing
class GreyFadeTest : public ride_test::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        BuildRide();
        engine::GameObject::Destroy(camera->gameObject());
        Run(1);
        const auto* prefab = engine::Resources::Load<engine::Prefab>("Prefab/InGame/Camera");
        ASSERT_NE(prefab, nullptr);
        cameraObject = engine::Instantiate(prefab);
        ASSERT_NE(cameraObject, nullptr);
        camera = cameraObject->GetComponent<InGameCameraController>();
        layer = cameraObject->GetComponent<engine::PostProcessLayer>();
        volume = cameraObject->GetComponentInChildren<engine::PostProcessVolume>(true);
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(volume, nullptr);
        camera->SetTarget(rider->transform());
        Run(1);
    }
    /// The grading the camera draws with, or nullptr when it draws in full colour.
    const engine::ColorGrading* Drawn() const {
        return engine::PostProcessLayer::ActiveGrading(
            *cameraObject->GetComponent<engine::Camera>());
    }
    void ExpectGrade(float saturation, float brightness) const {
        ASSERT_NE(camera->colorgrading, nullptr);
        EXPECT_FLOAT_EQ(camera->colorgrading->saturation, saturation);
        EXPECT_FLOAT_EQ(camera->colorgrading->brightness, brightness);
    }

    engine::GameObject* cameraObject = nullptr;
    engine::PostProcessLayer* layer = nullptr;
    engine::PostProcessVolume* volume = nullptr;
};

TEST_F(GreyFadeTest, ATimeOutFadesToGreyInHalfASecondOfRealTimeWhileTheGameIsFrozen) {
    EXPECT_EQ(Drawn(), nullptr);  // full colour until the time-out
    engine::Time::SetTimeScale(0.0f);
    const double gameTime = engine::Time::time();
    const float riderZ = rider->transform()->position().z;
    camera->SetOnOffGameOverGrayScale(true);
    EXPECT_TRUE(layer->enabled());
    EXPECT_TRUE(volume->enabled());
    // a step a frame of 1/64 s: half way after 16 steps, grey after 32 (0.5 s); called
    // between frames here, the fade takes its second step in the second frame
    Run(16);
    ExpectGrade(-50.0f, -22.5f);
    EXPECT_EQ(Drawn(), camera->colorgrading);
    Run(16);
    ExpectGrade(-100.0f, -45.0f);
    Run(30);
    ExpectGrade(-100.0f, -45.0f);  // and it stays grey
    EXPECT_EQ(Drawn(), camera->colorgrading);
    EXPECT_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(rider->transform()->position().z, riderZ);

    // a revive: the offer gives the time back and the colour returns in 0.5 s
    engine::Time::SetTimeScale(1.0f);
    camera->SetOnOffGameOverGrayScale(false);
    Run(16);
    ExpectGrade(-50.0f, -22.5f);
    EXPECT_NE(Drawn(), nullptr);
    Run(16);
    ExpectGrade(0.0f, 0.0f);  // full colour at 0.5 s; the effect goes off as the fade ends
    Run(1);
    EXPECT_FALSE(layer->enabled());
    EXPECT_FALSE(volume->enabled());
    EXPECT_EQ(Drawn(), nullptr);
}

TEST_F(GreyFadeTest, ARevivePressedDuringTheFadeToGreyEndsInFullColour) {
    engine::Time::SetTimeScale(0.0f);
    camera->SetOnOffGameOverGrayScale(true);
    Run(8);
    engine::Time::SetTimeScale(1.0f);
    camera->SetOnOffGameOverGrayScale(false);
    Run(64);
    ExpectGrade(0.0f, 0.0f);
    EXPECT_EQ(Drawn(), nullptr);
}

TEST_F(GreyFadeTest, TheInvisibleSurfaceUnderTheRoadTravelsWithTheCamera) {
    // the touch ray hits it where the road is, however far the ride has gone
    RunSeconds(2.0f);
    const auto* surface = cameraObject->transform()->Find("StaticBackground");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->gameObject()->layer, engine::Layers::NameToLayer("StaticBackground"));
    const glm::vec3 centre = surface->position();
    EXPECT_NEAR(centre.y, -0.1f, 1e-3f);  // its top face just under the road at y = 0
    EXPECT_NEAR(centre.z - cameraObject->transform()->position().z, 50.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(surface->rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
}

}  // namespace
