// The pads on the track, built from their templates and ridden through with the
// physics step running: pickups taken once, boards that stay, the trap pads that
// spring into action one lead time of travel at top speed ahead of the rider,
// and the end point.

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "ride/track/BoostChargerController.h"
#include "ride/track/BreakLavaTrackController.h"
#include "ride/track/CoinArcController.h"
#include "ride/track/CoinController.h"
#include "ride/track/DangerousOvertakeController.h"
#include "ride/track/FlameThrowerController.h"
#include "ride/track/JumpingBoardController.h"
#include "ride/track/SnowManholeController.h"
#include "ride/track/StarController.h"
#include "ride/track/TrapJumpingBoardController.h"
#include "support/TrackFixture.h"

namespace {

using ride_test::kDt;
using State = RiderController::RiderDriveState;

// Each test places its pad, calls StartRide, and then lets simulated time pass through RunSeconds,
// RunUntil or RiderZWhen before it checks the result. The fixture's rider and session carry the
// outcome: drive state, gold, jumps, crashes and the end of the stage. Pads are placed before
// StartRide, and the component pointers taken then are read again after contact, so a used pad has
// to be switched off and not destroyed. For the trap pads, the expected rider position is the
// pad's z minus the lead time multiplied by the top speed of 30.
class PadTest : public ride_test::TrackFixture {};

TEST_F(PadTest, ABoostChargerIsTakenOnceAndFiresAFullBoost) {
    engine::GameObject* go = Place("Prefab/Track/BoostCharger", {0, 1, 10});
    auto* charger = go->GetComponent<BoostChargerController>();
    ASSERT_NE(charger->boostChargerRenderer, nullptr);
    ASSERT_NE(charger->boostCollider, nullptr);
    StartRide();
    // The limit keeps a missed pickup from running on for long, and the state is checked again
    // below so that such a miss is reported.
    RunUntil([&] { return rider->DriveState() == State::Boost; }, 64);
    EXPECT_EQ(rider->DriveState(), State::Boost);
    EXPECT_FALSE(charger->boostChargerRenderer->enabled());
    EXPECT_FALSE(charger->boostCollider->enabled());
    EXPECT_FALSE(go->isDestroyed());
    // back before it and through again: nothing left to take
    RunSeconds(2.1f);
    // The first boost must have run out by here. Otherwise the check after the second pass could
    // not tell a leftover boost from a new one.
    ASSERT_EQ(rider->DriveState(), State::Normal);
    // Five units before the pad at z 10. At the top speed of 30, the half second that follows
    // covers 15 units, enough to cross it again.
    rider->transform()->SetPosition({0, 0, 5});
    RunSeconds(0.5f);
    EXPECT_EQ(rider->DriveState(), State::Normal);
}

TEST_F(PadTest, AJumpBoardThrowsTheRiderUpEveryTimeAndOilSlidesIt) {
    Place("Prefab/Track/JumpingBoard", {0, 0, 10});
    // The oil lies far enough out to stay clear of the jump. A jump from z 10 lasts about a
    // second, some 30 units at top speed, so the rider lands near z 40 and reaches z 60 on the
    // ground.
    Place("Prefab/Track/Oil", {0, 0, 60});
    StartRide();
    RunUntil([&] { return rider->isJump; }, 64);
    EXPECT_TRUE(rider->isJump);
    RunSeconds(1.3f);
    // The rider has to be down again, or the next wait would end at once on the first jump's flag.
    ASSERT_FALSE(rider->isJump);
    rider->transform()->SetPosition({0, 0, 3});
    RunUntil([&] { return rider->isJump; }, 64);
    EXPECT_TRUE(rider->isJump) << "the board stays usable";
    RunUntil([&] { return rider->isSlide; }, 400);
    EXPECT_TRUE(rider->isSlide);
}

TEST_F(PadTest, ACoinPaysOnceHidesAndSwitchesItsColliderOff) {
    engine::GameObject* go = Place("Prefab/Track/Coin", {0, 1, 10});
    auto* coin = go->GetComponent<CoinController>();
    StartRide();
    RunUntil([&] { return rider->CurrentGameGold() > 0; }, 64);
    EXPECT_EQ(rider->CurrentGameGold(), 1);
    EXPECT_FALSE(coin->coinRenderer->enabled());
    EXPECT_FALSE(coin->coinCollider->enabled());
    // The object outlives its pickup, which keeps the coin pointer valid for the checks around it.
    EXPECT_FALSE(go->isDestroyed());
    // the second contact finds no collider
    rider->transform()->SetPosition({0, 0, 5});
    RunSeconds(0.5f);
    EXPECT_EQ(rider->CurrentGameGold(), 1);
    // The coin has to reach the profile's gold as well as the count of the current ride, and just
    // once in both.
    EXPECT_EQ(Profile().gold, 1);
}

TEST_F(PadTest, PickupsFiftyUnitsApartSpinOneSecondApart) {
    // The expected phase is the pickup's z divided by 50: 100 gives 2.0 s, 125 gives 2.5 s and 150
    // gives 3.0 s. The far coin's x of 2 must make no difference.
    engine::GameObject* near = Place("Prefab/Track/Coin", {0, 1, 100});
    engine::GameObject* far = Place("Prefab/Track/Coin", {2, 1, 150});
    engine::GameObject* star = Place("Prefab/Track/Star", {0, 1, 125});
    StartRide();
    // Reads the clip time from the Model child. The star is read through the same state name as
    // the coins.
    const auto phase = [](engine::GameObject* go) {
        return go->transform()
            ->Find("Model")
            ->gameObject()
            ->GetComponent<engine::Animation>()
            ->GetState("CoinAnimation")
            ->time;
    };
    // Both clips have run for the same time since the start, so their difference is exact to
    // rounding. The absolute phase below gets two steps of slack for the frames already played.
    EXPECT_NEAR(phase(far) - phase(near), 1.0f, 1e-4f);
    EXPECT_NEAR(phase(star) - phase(near), 0.5f, 1e-4f);
    EXPECT_NEAR(phase(near), 2.0f, 2 * kDt);
    EXPECT_TRUE(near->GetComponentInChildren<engine::Animation>()->IsPlaying("CoinAnimation"));
}

TEST_F(PadTest, TheStarIsTakenOnceAndHeld) {
    engine::GameObject* go = Place("Prefab/Track/Star", {0, 1, 10});
    auto* star = go->GetComponent<StarController>();
    StartRide();
    // Shows that the flag starts out clear, so the contact is what sets it.
    ASSERT_FALSE(rider->isEarnedStar);
    RunUntil([&] { return rider->isEarnedStar; }, 64);
    EXPECT_TRUE(rider->isEarnedStar);
    EXPECT_FALSE(star->starRenderer->enabled());
    EXPECT_FALSE(star->starCollider->enabled());
}

TEST_F(PadTest, TheCoinArcIsLevelAndSpansOneSecondOfTravelAtTheRidersTopSpeed) {
    // a board turned to the side still carries its arc along the track
    engine::GameObject* segment = engine::GameObject::Create("Segment");
    // The board goes under a parent yawed by 30 degrees, which it inherits. That is why this test
    // instantiates it directly instead of calling Place.
    segment->transform()->SetPosition({1, 0, 200});
    segment->transform()->SetEulerAngles({0, 30, 0});
    engine::GameObject* board = engine::InstantiateOrThrow(
        engine::Resources::Load<engine::Prefab>("Prefab/Track/JumpingBoardCoinArc"),
        segment->transform());
    auto* arc = board->GetComponentInChildren<CoinArcController>();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->transform()->parent(), board->transform());
    EXPECT_EQ(arc->transform()->localPosition, glm::vec3(0.0f));
    // World rotation, not local: it comes out as zero only if the arc cancels the yaw of 30
    // degrees inherited from the segment.
    const glm::vec3 level = engine::Transform::QuatToEuler(arc->transform()->rotation());
    EXPECT_NEAR(glm::length(level), 0.0f, 1e-3f);
    // Coins 0, 5 and 10 are indexed below, so a shorter list has to stop the test here.
    ASSERT_EQ(arc->coins.size(), 11u);
    StartRide();
    RunSeconds(0.05f);  // past the layout's 0.01 s
    const float top = rider->MaxVelocity();
    // The spacing expected below is a tenth of this speed, so another top speed would make those
    // numbers meaningless.
    ASSERT_FLOAT_EQ(top, 30.0f);
    for (size_t i = 0; i < arc->coins.size(); ++i) {
        const glm::vec3 p = arc->coins[i]->localPosition;
        // Coin 0 sits at 3 and coin 10 at 33, so first to last spans 30 units, one second at top
        // speed.
        EXPECT_NEAR(p.z, 3.0f * static_cast<float>(i + 1), 1e-4f) << "coin " << i;
        EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    }
    EXPECT_NEAR(arc->coins[0]->localPosition.y, 2.5f, 1e-4f);
    EXPECT_NEAR(arc->coins[5]->localPosition.y, 5.0f, 1e-4f);
    // the coins lie straight down the track ahead of the board
    EXPECT_NEAR(arc->coins[10]->position().z, 200.0f + 33.0f, 1e-3f);
    // If the arc had kept the segment's yaw, the last coin would be 33 * sin 30 = 16.5 units off
    // to the side, at x 17.5 instead of 1.
    EXPECT_NEAR(arc->coins[10]->position().x, 1.0f, 1e-3f);
}

TEST_F(PadTest, TheJumpOverABoardCarriesTheRiderThroughMostOfItsCoinArc) {
    Place("Prefab/Track/JumpingBoardCoinArc", {0, 0, 200});
    StartRide();
    int jumps = 0;
    bool wasJumping = false;
    RunUntil(
        [&] {
            // Counts the moments a jump begins, not the frames spent in the air, so one long jump
            // adds one. The predicate has to run on each step for wasJumping to stay current.
            jumps += rider->isJump && !wasJumping ? 1 : 0;
            wasJumping = rider->isJump;
            // The last coin lies near z 233, so the whole arc is behind the rider at 250.
            return RiderZ() > 250.0f;
        },
        2000);
    EXPECT_EQ(jumps, 1);
    // a jump lasts about one second of travel, as long as the arc
    EXPECT_GE(rider->CurrentGameGold(), 9);
    EXPECT_LE(rider->CurrentGameGold(), 11);
}

TEST_F(PadTest, TheTrapBoardGivesWayOneAndAHalfSecondsAheadAtTopSpeed) {
    engine::GameObject* go = Place("Prefab/Track/TrapJumpingBoard", {0, 0, 150});
    auto* trap = go->GetComponentInChildren<TrapJumpingBoardController>();
    ASSERT_NE(trap->trapObj, nullptr);
    auto* body = trap->trapObj->GetComponent<engine::Rigidbody>();
    // While kinematic, the plank is not moved by gravity. The switch to a dynamic body is what the
    // test takes as the moment of release.
    ASSERT_TRUE(body->isKinematic);
    StartRide();
    // 1.5 s of lead at 30 units per second gives 45.
    EXPECT_FLOAT_EQ(trap->triggerDistance, 45.0f);
    const float z = RiderZWhen([&] { return !body->isKinematic; });
    EXPECT_TRUE(trap->isTrigger);
    // The rider moves in steps, so the trigger can be noticed up to one frame's travel past the
    // exact point at z 105. The extra one percent covers rounding.
    EXPECT_NEAR(z, 150.0f - 45.0f, FrameTravel() * 1.01f);
    // physics takes the plank: it drops off the crates
    const float startY = trap->trapObj->transform()->position().y;
    RunSeconds(1.0f);
    EXPECT_LT(trap->trapObj->transform()->position().y, startY - 0.1f);
    EXPECT_GT(trap->trapObj->transform()->position().y, -1.0f) << "it lands on the ground";
}

TEST_F(PadTest, ADangerousOvertakePadIsSpentWhenTheRiderLeavesIt) {
    engine::GameObject* go = Place("Prefab/Track/DangerousOvertake", {0, 0, 10});
    auto* pad = go->GetComponent<DangerousOvertakeController>();
    StartRide();
    RunUntil([&] { return RiderZ() > 10.0f; }, 64);
    // The rider is past the pad's centre at z 10 but has not left its collider, so entering alone
    // must not spend it.
    EXPECT_TRUE(pad->localCollider->enabled()) << "still inside";
    RunSeconds(0.5f);
    EXPECT_FALSE(pad->localCollider->enabled());
    EXPECT_FALSE(rider->IsCrashed());
    // Crossing the pad without a hit must leave the ride as it was: no crash and no boost.
    EXPECT_EQ(rider->DriveState(), State::Normal);
}

TEST_F(PadTest, TheEndPointClearsTheStage) {
    Place("Prefab/Track/EndPoint", {0, 0.1f, 20});
    StartRide();
    RunSeconds(0.5f);
    // Half a second at top speed is 15 units, short of the end point at z 20. A full second is 30,
    // which is past it.
    EXPECT_FALSE(session->isGameOver);
    RunSeconds(0.5f);
    EXPECT_TRUE(session->isGameOver);
    EXPECT_GT(rider->Velocity(), 0.0f) << "the bike rides on";
}

TEST_F(PadTest, AFlameStartsOneLeadTimeAheadAndHurtsOnlyThoseWhoEnterIt) {
    engine::GameObject* beside = Place("Prefab/Track/FlameThrower", {3.5f, 0, 100});
    engine::GameObject* ahead = Place("Prefab/Track/FlameThrower", {0, 0, 160});
    auto* flame = beside->GetComponent<FlameThrowerController>();
    // This sideways input holds while the rider passes the first thrower at x 3.5. It goes back to
    // 0 before the second one, which stands in the middle at x 0.
    rider->OnDrag(-1.5f);
    StartRide();
    // lead time 1 s at top speed 30
    EXPECT_FLOAT_EQ(flame->triggerDistance, 30.0f);
    ASSERT_FALSE(flame->flameFx->isPlaying());
    const float z = RiderZWhen([&] { return flame->flameFx->isPlaying(); });
    // The flame at z 100 lights at z 70, although the rider is not in line with it.
    EXPECT_NEAR(z, 70.0f, FrameTravel() * 1.01f);
    EXPECT_TRUE(flame->flameSfx->isPlaying());
    // passing beside the burning flame costs nothing
    RunUntil([&] { return RiderZ() > 110.0f; });
    EXPECT_FALSE(rider->IsCrashed());
    // riding through the other one is a hit
    rider->OnDrag(0.0f);
    // Five units past the thrower at z 160, so the rider has gone through its flame by the time
    // the crash is checked.
    RunUntil([&] { return RiderZ() > 165.0f; });
    EXPECT_TRUE(rider->IsCrashed());
    EXPECT_TRUE(ahead->GetComponent<FlameThrowerController>()->isTrigger);
}

TEST_F(PadTest, AManholeGeyserStartsOneAndAHalfSecondsAheadAndThrowsTheRiderWithAHit) {
    engine::GameObject* go = Place("Prefab/Track/SnowManhole", {0, 0, 120});
    auto* manhole = go->GetComponent<SnowManholeController>();
    StartRide();
    EXPECT_TRUE(manhole->idleSteamFx->isEmitting());
    EXPECT_FALSE(manhole->waterGeyser->isPlaying());
    const float z = RiderZWhen([&] { return manhole->waterGeyser->isPlaying(); });
    EXPECT_NEAR(z, 120.0f - 45.0f, FrameTravel() * 1.01f);
    // Emission is checked rather than playback, since particles already in the air may outlive the
    // end of the steam.
    EXPECT_FALSE(manhole->idleSteamFx->isEmitting());
    RunUntil([&] { return rider->isJump; });
    EXPECT_TRUE(rider->isJump);
    EXPECT_TRUE(rider->IsCrashed());
    // The throw and the hit come from the same geyser, and together they must count as a single
    // crash.
    EXPECT_EQ(session->crashCount, 1);
}

TEST_F(PadTest, ALavaTrackBreaksOneAndAHalfSecondsAheadWithDustAndSparesTheRider) {
    engine::GameObject* go = Place("Prefab/Track/BreakLavaTrack", {0, 0, 150});
    auto* lava = go->GetComponent<BreakLavaTrackController>();
    engine::Transform* piece = go->transform()->Find("Piece2");
    StartRide();
    EXPECT_FALSE(lava->breakAnimation->isPlaying());
    const float z = RiderZWhen([&] { return lava->breakAnimation->isPlaying(); });
    EXPECT_NEAR(z, 150.0f - 45.0f, FrameTravel() * 1.01f);
    EXPECT_TRUE(lava->isTrigger);
    // The dust does not start with the trigger but from an event inside the clip, so the clip
    // needs a moment to reach it.
    RunSeconds(0.1f);
    EXPECT_TRUE(lava->dustFx->isPlaying()) << "the animation's event raised the dust";
    RunSeconds(2.0f);
    EXPECT_LT(piece->localPosition.y, -1.5f) << "the plates sank into the lava";
    RunSeconds(0.5f);
    // Without this the crash check could pass just because the rider had not reached the track.
    // About 2.6 s after the trigger at z 105, top speed gives roughly z 183.
    ASSERT_GT(RiderZ(), 155.0f);
    EXPECT_FALSE(rider->IsCrashed());
}

}  // namespace
