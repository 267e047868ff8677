// The rider over frames: build from the catalogue and profile, speed, steering,
// hits with invincibility and the shield, boosts, slides, jumps and gold.

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "ride/rider/RiderAnimatorSelector.h"
#include "ride/rider/RiderMotion.h"
#include "support/RideFixture.h"

namespace {

using ride_test::Frames;
using ride_test::kDt;
using State = RiderController::RiderDriveState;
using BikeType = UserConfig::BikeType;

// Tests that only need a default ride call StartRide. Those that replace session values or prefabs
// after BuildRide run the first frame themselves, because the rider takes over its bike, levels
// and prefabs in that frame.
class RiderTest : public ride_test::RideFixture {
protected:
    void StartRide() {
        // Profile changes must be made before this call: the single frame that follows already
        // fixes the bike's values and moves it.
        BuildRide();
        Run(1);
    }
};

TEST_F(RiderTest, BuildsTheChosenBikeAtItsUpgradeLevelsAndStartsAtTopSpeed) {
    Profile().currentBikeType = BikeType::Magnum;
    // The level arrays are indexed by bike type, and Magnum is index 1, so levels written to
    // another slot would not show up in the values below.
    Profile().bikeEngineLevel[1] = 2;
    Profile().bikeHandlingLevel[1] = 1;
    Profile().bikeBoostLevel[1] = 3;
    BuildRide();
    Run(1);
    EXPECT_EQ(rider->bikeType, BikeType::Magnum);
    EXPECT_FLOAT_EQ(rider->MaxVelocity(), 34.0f);
    EXPECT_FLOAT_EQ(rider->acceleration, 7.0f);
    EXPECT_FLOAT_EQ(rider->handling, 11.0f);
    EXPECT_FLOAT_EQ(rider->boostVelocity, 48.0f);
    // full speed in the very first frame
    EXPECT_FLOAT_EQ(rider->Velocity(), 34.0f);
    EXPECT_FLOAT_EQ(rider->transform()->position().z, 34.0f * kDt);
    Run(10);
    // The first frame already moved the bike a full step, so ten more frames make eleven steps at
    // a constant 34 units per second.
    EXPECT_FLOAT_EQ(rider->transform()->position().z, 11 * 34.0f * kDt);
}

TEST_F(RiderTest, TestModeRidesTheSceneBikeAndLevelsButTheProfileStageStar) {
    BuildRide();
    // The test values are set between BuildRide and the first frame, because that frame is when
    // the rider picks its bike and levels.
    session->isTest = true;
    session->testBikeType = BikeType::HoverStar9;
    session->testEngineLevel = 5;
    session->testHandlingLevel = 4;
    session->testBoostLevel = 1;
    session->testTheme = UserConfig::GameTheme::Lava;
    session->testStageIndex = 7;
    // The star goes into the profile under the same theme and stage index as testTheme and
    // testStageIndex. The rider reads slot 2 of that stage even though the bike and its levels
    // come from the session.
    Profile()
        .GetStageInfo(UserConfig::GameTheme::Lava, UserConfig::GameDifficulty::Easy)
        .stageStar[7][2] = true;
    Run(1);
    EXPECT_EQ(rider->bikeType, BikeType::HoverStar9);
    EXPECT_FLOAT_EQ(rider->MaxVelocity(), 40.0f);
    EXPECT_FLOAT_EQ(rider->handling, 14.0f);
    EXPECT_FLOAT_EQ(rider->boostVelocity, 46.0f);
    EXPECT_TRUE(rider->isEarnedStar);  // the test stage's star was earned before
}

TEST_F(RiderTest, AStarEarnedInAnEarlierRideIsHeldFromTheStart) {
    // Slot 2 of the stage's stars is the one that isEarnedStar mirrors. It has to be set before
    // the first frame to be picked up.
    Profile().GetCurrentStageInfo().stageStar[3][2] = true;
    StartRide();
    EXPECT_TRUE(rider->isEarnedStar);
}

TEST_F(RiderTest, OutOfRangeLevelsFromTheProfileRideLevelZero) {
    // A level that is too high is not clamped to the highest one: 9 and -1 both fall back to level
    // 0, which gives the 30 and 10 checked below.
    Profile().bikeEngineLevel[0] = 9;
    Profile().bikeHandlingLevel[0] = -1;
    StartRide();
    EXPECT_FLOAT_EQ(rider->MaxVelocity(), 30.0f);
    EXPECT_FLOAT_EQ(rider->handling, 10.0f);
}

TEST_F(RiderTest, SteersAtHandlingSpeedAndADropHoldsTheCurrentPosition) {
    StartRide();
    rider->OnDrag(10.0f);  // beyond the road edge
    // The drag target is clamped when it is set, so 10 becomes the right edge at 4.5.
    EXPECT_FLOAT_EQ(rider->targetPosX, 4.5f);
    Run(16);
    // The sixteen frames end while the gap to 4.5 is still above one unit, where steering runs at
    // the full handling speed. With many more frames the approach slows down and this linear
    // formula no longer holds.
    EXPECT_NEAR(rider->transform()->position().x, 16 * 10.0f * kDt, 1e-4f);
    // Dropping makes the current position the new target. Otherwise the bike would go on gliding
    // to 4.5 after the finger is lifted.
    rider->OnDrop();
    const float held = rider->transform()->position().x;
    EXPECT_FLOAT_EQ(rider->targetPosX, held);
    Run(30);
    EXPECT_FLOAT_EQ(rider->transform()->position().x, held);
    // the bike leaned right while steering and straightens up again
    EXPECT_NEAR(rider->driveAniValue, 0.0f, 0.05f);
}

TEST_F(RiderTest, ACrashCostsTimeAndSpeedThenThreeSecondsOfInvincibility) {
    StartRide();
    const float before = session->remainGameTime;
    rider->HitByObstacle(0);
    EXPECT_TRUE(rider->IsCrashed());
    // The first crash of a ride costs one second and the second one, further down, costs two, so
    // the order of the hits matters to the numbers.
    EXPECT_FLOAT_EQ(session->remainGameTime, before - 1.0f);
    // Speed falls from 30 to 22.5, three quarters of this bike's top speed.
    EXPECT_FLOAT_EQ(rider->Velocity(), 22.5f);
    EXPECT_TRUE(colorCtrl->isColorFlicking);
    // speed climbs back at the acceleration
    Run(32);
    // At 5 units per second squared the missing 7.5 takes 1.5 s to regain. The check comes before
    // that, while the cap does not yet cut the climb short.
    EXPECT_FLOAT_EQ(rider->Velocity(), 22.5f + 32 * 5.0f * kDt);
    // Together with the 32 frames above, this stops one frame short of three seconds, the last
    // moment at which a hit must still be ignored.
    Run(Frames(3.0f) - 32 - 1);
    const float stillProtected = session->remainGameTime;
    rider->HitByObstacle(0);
    EXPECT_FLOAT_EQ(session->remainGameTime, stillProtected);
    // An ignored hit must not raise the crash count either, or the next real crash would cost too
    // much time.
    EXPECT_EQ(session->crashCount, 1);
    Run(1);  // the third second ends
    EXPECT_FALSE(colorCtrl->isColorFlicking);
    const float exposed = session->remainGameTime;
    rider->HitByObstacle(0);
    // This is the second counted crash, so it costs two seconds. Speed had climbed back to 30 by
    // then and drops to 22.5 again.
    EXPECT_FLOAT_EQ(session->remainGameTime, exposed - 2.0f);
    EXPECT_EQ(session->crashCount, 2);
    EXPECT_FLOAT_EQ(rider->Velocity(), 22.5f);
}

TEST_F(RiderTest, AShieldAbsorbsOneHitWithoutACrash) {
    StartRide();
    rider->SetOnOffShield(true);
    const float before = session->remainGameTime;
    rider->HitByObstacle(0);
    // The shield is used up by the hit, and the hit grants the same three seconds of invincibility
    // as a crash, but without the loss of time or speed.
    EXPECT_FALSE(rider->isShield);
    EXPECT_FALSE(rider->IsCrashed());
    EXPECT_FLOAT_EQ(session->remainGameTime, before);
    EXPECT_FLOAT_EQ(rider->Velocity(), 30.0f);
    EXPECT_FLOAT_EQ(rider->invincibilityTime, 3.0f);
    // the following 3 s are protected, the next hit afterwards is the first crash
    Run(Frames(3.0f) - 1);
    // One frame of protection is left here, and the hit leaves no trace. The shield is already
    // gone, so only the invincibility can have stopped it.
    rider->HitByObstacle(0);
    EXPECT_FALSE(rider->IsCrashed());
    Run(1);
    const float exposed = session->remainGameTime;
    rider->HitByObstacle(0);
    EXPECT_TRUE(rider->IsCrashed());
    // The cost is one second, that of a first crash, which shows that the absorbed hit was not
    // counted.
    EXPECT_FLOAT_EQ(session->remainGameTime, exposed - 1.0f);
}

TEST_F(RiderTest, ABoostFiresEvenWhenInvincibleIgnoresHitsAndEndsInInvincibility) {
    StartRide();
    rider->HitByObstacle(0);
    // The crash gave three seconds of invincibility, so about half a second is left when the boost
    // is fired.
    RunSeconds(2.5f);
    ASSERT_GT(rider->invincibilityTime, 0.0f);
    rider->AddBoost(100);
    EXPECT_EQ(rider->DriveState(), State::Boost);
    // A full charge is spent the moment it fires. The state and the camera flag change inside
    // AddBoost, while the speed follows in the next frame.
    EXPECT_EQ(rider->BoostValue(), 0);
    EXPECT_TRUE(camera->isBoostState);
    Run(1);
    EXPECT_FLOAT_EQ(rider->Velocity(), 45.0f);
    // With the 2.5 s and the single frame before it, this passes the three seconds of the crash,
    // so only the boost itself can stop the next hit.
    RunSeconds(1.0f);
    // the crash's invincibility has run out, but boosting ignores hits
    ASSERT_LE(rider->invincibilityTime, 0.0f);
    rider->HitByObstacle(0);
    EXPECT_EQ(session->crashCount, 1);
    // One frame, one second and these frames add up to one frame less than the two seconds of the
    // boost.
    Run(Frames(1.0f) - 2);
    EXPECT_EQ(rider->DriveState(), State::Boost);
    Run(1);  // 2 s of boost
    EXPECT_EQ(rider->DriveState(), State::Normal);
    EXPECT_FALSE(camera->isBoostState);
    // The frame that ends the boost grants three seconds and already counts its own time off them,
    // hence the missing kDt.
    EXPECT_FLOAT_EQ(rider->invincibilityTime, 3.0f - kDt);
    Run(1);
    EXPECT_FLOAT_EQ(rider->Velocity(), 30.0f);  // back to the cap at once
    // The ending frame and the one after it have used two frames of the protection. These bring it
    // to one frame before the end, so the next hit is ignored and the one a frame later counts.
    Run(Frames(3.0f) - 3);
    rider->HitByObstacle(0);
    EXPECT_EQ(session->crashCount, 1);
    Run(1);
    rider->HitByObstacle(0);
    EXPECT_EQ(session->crashCount, 2);
}

TEST_F(RiderTest, AChargerDuringABoostStartsAFreshTwoSeconds) {
    StartRide();
    rider->AddBoost(100);
    RunSeconds(1.0f);
    rider->AddBoost(100);
    // The duration is set back to 2, not added to the second still left, which would give 3. The
    // boost therefore ends exactly two seconds after the second charger.
    EXPECT_FLOAT_EQ(rider->boostDuration, 2.0f);
    Run(Frames(2.0f) - 1);
    EXPECT_EQ(rider->DriveState(), State::Boost);
    Run(1);
    EXPECT_EQ(rider->DriveState(), State::Normal);
}

TEST_F(RiderTest, ChargeIsKeptWithinZeroToHundredAndOnlyAFullChargeFires) {
    StartRide();
    rider->AddBoost(30);
    rider->AddBoost(30);
    rider->AddBoost(30);
    EXPECT_EQ(rider->BoostValue(), 90);
    EXPECT_EQ(rider->DriveState(), State::Normal);
    // The charge stops at 0. If it went down to -110, the two gains of 60 below would only bring
    // it to 10 and no boost would fire.
    rider->AddBoost(-200);
    EXPECT_EQ(rider->BoostValue(), 0);
    rider->AddBoost(60);
    rider->AddBoost(60);  // 120 clamps to 100 and fires
    EXPECT_EQ(rider->DriveState(), State::Boost);
    EXPECT_EQ(rider->BoostValue(), 0);
}

TEST_F(RiderTest, AnOvertakeBoostIsSpeedOnlyHitsStillCountAndNoInvincibilityFollows) {
    StartRide();
    rider->SetOnOvertakeBoost();
    // Only the boost time is set and the drive state stays Normal, which is why the hit below
    // counts although the bike is riding at boost speed.
    EXPECT_EQ(rider->DriveState(), State::Normal);
    Run(1);
    EXPECT_FLOAT_EQ(rider->Velocity(), 45.0f);
    rider->HitByObstacle(0);
    EXPECT_TRUE(rider->IsCrashed());
    // The two-second boost has run out here, while the crash's three seconds of invincibility
    // still have almost one to go.
    RunSeconds(2.0f);
    ASSERT_LE(rider->boostDuration, 0.0f);
    ASSERT_GT(rider->invincibilityTime, 0.0f);
    // A full charge fires even during invincibility, but an overtake boost does not, so the
    // duration stays at its run-out value.
    rider->SetOnOvertakeBoost();  // ignored while invincible
    EXPECT_LE(rider->boostDuration, 0.0f);
    RunSeconds(1.0f);
    ASSERT_LE(rider->invincibilityTime, 0.0f);
    rider->SetOnOvertakeBoost();
    EXPECT_FLOAT_EQ(rider->boostDuration, 2.0f);
    RunSeconds(2.0f);
    EXPECT_LE(rider->boostDuration, 0.0f);
    // Unlike a charged boost, this one ends without granting invincibility.
    EXPECT_LE(rider->invincibilityTime, 0.0f);
}

TEST_F(RiderTest, OilThrowsTheBikeThreeUnitsAndIgnoresTheFingerForHalfASecond) {
    StartRide();
    // The target at 2 lies right of the bike at 0, so the oil throws it to the right, three units
    // from where it is.
    rider->OnDrag(2.0f);
    rider->SetSlide();
    EXPECT_TRUE(rider->isSlide);
    EXPECT_FLOAT_EQ(rider->slideTargetPosX, 3.0f);
    rider->OnDrag(-4.0f);  // ignored while sliding
    float x = rider->transform()->position().x;
    // The loop covers all but the last frame of the half second. The bike must still gain ground
    // in each one, so it may not reach the slide target early and stand still.
    for (int i = 0; i < Frames(0.5f) - 1; ++i) {
        Run(1);
        const float next = rider->transform()->position().x;
        EXPECT_GT(next, x) << "frame " << i;
        x = next;
    }
    // This frame ends the slide but does not refresh x, so the check below compares the first
    // steered frame with the position before this one.
    Run(1);
    EXPECT_FALSE(rider->isSlide);
    Run(1);
    EXPECT_LT(rider->transform()->position().x, x);  // the finger steers again
}

TEST_F(RiderTest, OilSlidesLeftWhenGoingStraightStopsAtTheEdgeAndDoesNothingInABoost) {
    StartRide();
    rider->SetSlide();
    // Without a drag the target equals the position, and going straight counts as left.
    EXPECT_FLOAT_EQ(rider->slideTargetPosX, -3.0f);
    RunSeconds(2.0f);
    rider->OnDrag(-4.5f);
    // The long run brings the bike to the left edge, so that a further throw of three units would
    // leave the road and has to be cut to -4.5.
    RunSeconds(3.0f);
    rider->SetSlide();
    EXPECT_FLOAT_EQ(rider->slideTargetPosX, -4.5f);
    RunSeconds(1.0f);
    EXPECT_GE(rider->transform()->position().x, -4.5f);
    rider->AddBoost(100);
    // Clears the flag by hand so that the check below depends only on what SetSlide does during a
    // boost.
    rider->isSlide = false;
    rider->SetSlide();
    EXPECT_FALSE(rider->isSlide);
}

TEST_F(RiderTest, AJumpLandsExactlyOnTheRoadAfterItsFlight) {
    StartRide();
    rider->Jump();
    float peak = 0.0f;
    int airborne = 0;
    // The limit of 1000 frames ends the loop if the bike never lands, and the frame count below
    // then fails instead of the test hanging.
    while (rider->isJump && airborne < 1000) {
        Run(1);
        const float y = rider->transform()->position().y;
        ASSERT_GE(y, 0.0f);
        peak = std::max(peak, y);
        ++airborne;
    }
    // An exact comparison is right here, because landing sets the height to 0 and does not leave
    // the small remainder of the curve.
    EXPECT_EQ(rider->transform()->position().y, 0.0f);
    // the first frame after take-off is height 0, the landing frame the first one past 15/13 s
    EXPECT_EQ(airborne, static_cast<int>(std::floor((15.0f / 13.0f) / kDt)) + 2);
    // The top of 225/52, about 4.33, lies between two frames as a rule, so the highest sampled
    // height may fall slightly short of it.
    EXPECT_NEAR(peak, 225.0f / 52.0f, 0.01f);
    EXPECT_FLOAT_EQ(rider->jumpTime, 0.0f);
}

TEST_F(RiderTest, AJumpInTheAirStartsTheFlightAgainFromTheGround) {
    StartRide();
    rider->Jump();
    RunSeconds(0.5f);
    ASSERT_GT(rider->transform()->position().y, 3.0f);
    // The second jump sets the flight time back to 0 and does not add to the height. The next
    // frame therefore shows height 0, and the one after it the height at kDt.
    rider->Jump();
    Run(1);
    EXPECT_EQ(rider->transform()->position().y, 0.0f);
    Run(1);
    EXPECT_NEAR(rider->transform()->position().y, RiderMotion::JumpHeight(kDt), 1e-5f);
}

TEST_F(RiderTest, CoinsAddTheExtraGoldTruncatedToTheRideAndTheProfile) {
    Profile().bikeExtraGoldLevel[0] = 1;  // 2.7 extra gold
    Profile().gold = 100;
    StartRide();
    rider->AddGold(1);
    rider->AddGold(1);
    // Each coin gives 1 plus 2.7 cut to 2, so 3, and two coins give 6. Cutting only the total of
    // 7.4 would give 7.
    EXPECT_EQ(rider->CurrentGameGold(), 6);
    EXPECT_EQ(Profile().gold, 106);
}

TEST_F(RiderTest, TheBoostKeyFiresABoostOnlyWithDebug) {
    StartRide();
    // Sends a press and then a release, each in its own input frame, so that the second call below
    // is seen as a new press and not as a key still held down.
    const auto pressB = [this] {
        for (const bool down : {true, false}) {
            engine::Input::BeginFrame();
            engine::Input::InjectKey(engine::KeyCode::B, down);
            rider->Update();
        }
    };
    pressB();
    EXPECT_FLOAT_EQ(rider->boostDuration, 0.0f) << "a player's run has no free boost";
    // Both presses are identical and only the debug option changes between them, so the option
    // alone decides whether the key works.
    engine::LaunchOptions debug;
    debug.headless = true;
    debug.debug = true;
    engine::Application::SetOptionsForTest(debug);
    pressB();
    EXPECT_GT(rider->boostDuration, 0.0f);
}

TEST_F(RiderTest, ATimeScaleOfZeroStopsTheBike) {
    StartRide();
    rider->OnDrag(3.0f);
    Run(4);
    // The position is taken while the bike is still steering toward 3, so that sideways movement
    // has to stop as well as the ride forward.
    const glm::vec3 at = rider->transform()->position();
    engine::Time::SetTimeScale(0.0f);
    Run(20);
    EXPECT_EQ(rider->transform()->position(), at);
    // The time scale is global, so it has to go back to 1 before the bike can move again.
    engine::Time::SetTimeScale(1.0f);
    Run(1);
    EXPECT_GT(rider->transform()->position().z, at.z);
}

TEST_F(RiderTest, ReviveReturnsToNormalWithThreeSecondsOfInvincibility) {
    StartRide();
    rider->SetDriveState(State::Die);
    const glm::vec3 at = rider->transform()->position();
    Run(5);
    EXPECT_EQ(rider->transform()->position(), at);  // the rider stands still
    // Reviving grants the same three seconds as a crash, so the hit right after it has no effect.
    rider->ReviveRider();
    EXPECT_EQ(rider->DriveState(), State::Normal);
    EXPECT_FLOAT_EQ(rider->invincibilityTime, 3.0f);
    rider->HitByObstacle(0);
    EXPECT_FALSE(rider->IsCrashed());
}

TEST_F(RiderTest, TheVisibleMaterialsAreBentForTheThemeAndStartWithoutEmission) {
    auto* visible = engine::Resources::Load<engine::Material>("Materials/Demo/Red");
    auto* ragdollOnly = engine::Resources::Load<engine::Material>("Materials/Demo/Blue");
    ASSERT_NE(visible, nullptr);
    ASSERT_NE(ragdollOnly, nullptr);
    // White and 123 are marker values. The first must be overwritten with black when the ride
    // starts, and the second must survive because that material is used only by the ragdoll.
    visible->SetColor("_Color", engine::Color::White());
    ragdollOnly->SetFloat("_QOffset", 123.0f);
    engine::Prefab bike, figure, ragdoll;
    // The bike and the figure share one material, which must appear only once in the rider's list.
    // The figure is attached to the child named Sheet.
    bike.document = nlohmann::json::parse(R"({"name": "Bike", "children": [
        {"name": "Body", "components": [
            {"class": "MeshRenderer", "mesh": "Box", "materials": ["Materials/Demo/Red"]}]},
        {"name": "Sheet"}]})");
    figure.document = nlohmann::json::parse(R"({"name": "Figure", "components": [
        {"class": "MeshRenderer", "mesh": "Capsule", "materials": ["Materials/Demo/Red"]}]})");
    ragdoll.document = nlohmann::json::parse(R"({"name": "Ragdoll", "components": [
        {"class": "MeshRenderer", "mesh": "Capsule", "materials": ["Materials/Demo/Blue"]}]})");
    Select(UserConfig::GameTheme::Railroad, UserConfig::GameDifficulty::Easy, 3);
    BuildRide();
    // All bike slots get the same prefab, so the test does not depend on which bike the profile
    // has chosen.
    rider->bikePrefabs.assign(UserConfig::bikeCount, &bike);
    rider->riderPrefab = &figure;
    rider->ragdollPrefab = &ragdoll;
    Run(1);
    ASSERT_NE(rider->riderObj, nullptr);
    EXPECT_EQ(rider->riderObj->transform()->parent()->gameObject()->name(), "Sheet");
    EXPECT_FALSE(rider->riderRagdoll->activeSelf());
    EXPECT_EQ(rider->sharedMaterialList, (std::vector<engine::Material*>{visible}));
    EXPECT_FLOAT_EQ(visible->GetFloat("_QOffset"), -7.0f);
    EXPECT_FLOAT_EQ(visible->GetFloat("_yOffset"), -10.0f);
    EXPECT_EQ(visible->GetColor("_Color"), engine::Color::Black());
    EXPECT_FLOAT_EQ(ragdollOnly->GetFloat("_QOffset"), 123.0f);
    // The emission colour is written to the material's _Color property, so that is the one to read
    // back.
    rider->SetPlayerEmissionColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(visible->GetColor("_Color"), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The loaded materials are shared objects that outlive this ride, so the values changed here
    // are set back for the tests that follow.
    visible->SetFloat("_QOffset", 0.0f);
    visible->SetFloat("_yOffset", 0.0f);
    visible->SetColor("_Color", engine::Color::Black());
    ragdollOnly->SetFloat("_QOffset", 0.0f);
}

/// A controller with the rider's three parameters and one state playing an empty clip.
std::unique_ptr<engine::AnimatorController> RideController(const engine::AnimationClip* clip) {
    using Type = engine::AnimatorController::ParameterType;
    auto c = std::make_unique<engine::AnimatorController>();
    c->parameters = {{"Speed", Type::Float, 0.0f},
                     {"MovementX", Type::Float, 0.0f},
                     {"IsHitRotation", Type::Trigger, 0.0f}};
    engine::AnimatorController::Layer layer;
    layer.name = "Base";
    layer.states.push_back({});
    layer.states[0].name = "Ride";
    // The controller keeps only a pointer to the clip, so the clip must outlive it.
    layer.states[0].clip = clip;
    c->layers.push_back(layer);
    return c;
}

TEST_F(RiderTest, TheAnimatorsFollowSpeedLeanAndTheHit) {
    engine::Prefab bike, figure;
    bike.document = nlohmann::json::parse(
        R"({"name": "Bike", "components": [{"class": "Animator"}], "children": [{"name": "Sheet"}]})");
    figure.document = nlohmann::json::parse(
        R"({"name": "Figure", "components": [{"class": "Animator"}, {"class": "RiderAnimatorSelector"}]})");
    BuildRide();
    rider->bikePrefabs.assign(UserConfig::bikeCount, &bike);
    rider->riderPrefab = &figure;
    Run(1);
    ASSERT_NE(rider->bikeAnimator, nullptr);
    ASSERT_NE(rider->riderAnimator, nullptr);
    // The figure hangs below the bike, so a search through the bike's children could return the
    // figure's animator by mistake.
    ASSERT_NE(rider->bikeAnimator, rider->riderAnimator);
    engine::AnimationClip ride;
    ride.length = 1.0f;
    const auto bikeCtrl = RideController(&ride);
    const auto figureCtrl = RideController(&ride);
    // The animators exist only after the first frame has created the prefabs, so the controllers
    // can be set no earlier.
    rider->bikeAnimator->SetController(bikeCtrl.get());
    rider->riderAnimator->SetController(figureCtrl.get());
    rider->OnDrag(3.0f);
    Run(10);
    for (engine::Animator* a : {rider->bikeAnimator, rider->riderAnimator}) {
        // Speed reads 1 while the bike rides at its top speed, so it is not given in units per
        // second.
        EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);
        EXPECT_FLOAT_EQ(a->GetFloat("MovementX"), rider->driveAniValue);
    }
    EXPECT_GT(rider->driveAniValue, 0.0f);  // leaning into the turn to the right
    EXPECT_FALSE(rider->bikeAnimator->GetBool("IsHitRotation"));
    rider->HitByObstacle(0);
    // No frame runs between the hit and this check, so the trigger is still set. Only the bike's
    // animator gets it, not the figure's.
    EXPECT_TRUE(rider->bikeAnimator->GetBool("IsHitRotation"));
    EXPECT_FALSE(rider->riderAnimator->GetBool("IsHitRotation"));
    rider->SetOnRagdollState(glm::vec3(0.0f));
    EXPECT_FALSE(rider->bikeAnimator->enabled());
}

// The selector works on a plain object with an animator, so a bare world is enough and no ride is
// built.
class RiderAnimatorSelectorTest : public testing_support::WorldFixture {};

TEST_F(RiderAnimatorSelectorTest, GivesTheFigureTheSetOfTheBikeAndKeepsItsOwnOtherwise) {
    engine::AnimatorController first, second;
    engine::GameObject* go = engine::GameObject::Create("Figure");
    auto* animator = go->AddComponent<engine::Animator>();
    auto* selector = go->AddComponent<RiderAnimatorSelector>();
    // The list is indexed by bike type. Magnum is 1 and takes the second set, while HoverStar9
    // lies beyond the two entries and leaves the current set in place.
    selector->animatorCtrl = {&first, &second};
    selector->SetAnimatorControllerIndex(BikeType::Magnum);
    EXPECT_EQ(animator->runtimeAnimatorController, &second);
    selector->SetAnimatorControllerIndex(BikeType::HoverStar9);  // no set for this bike
    EXPECT_EQ(animator->runtimeAnimatorController, &second);
    engine::World::Get().DestroyAll();  // before the controllers go
}

}  // namespace
