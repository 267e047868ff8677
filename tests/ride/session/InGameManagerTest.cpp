// The ride session over frames: the clock, crash penalties and the time-out,
// revive, the tutorial and the shield offer, the clear with its payout, and the
// back key and application pause.

#include <gtest/gtest.h>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ride/screens/ReviveRules.h"
#include "support/RideFixture.h"

namespace {

using ride_test::Frames;
using ride_test::kDt;
using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

class SessionTest : public ride_test::RideFixture {};

TEST_F(SessionTest, TheClockCountsDownFromTheFirstFrameAndProgressFollowsTheRider) {
    BuildRide(45.0f, 600.0f);
    Run(1);
    EXPECT_FLOAT_EQ(session->stageLength, 600.0f);
    EXPECT_FLOAT_EQ(session->remainGameTime, 45.0f - kDt);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(camera->targetTransform, rider->transform());
    RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(session->remainGameTime, 45.0f - kDt - 2.0f);
    // progress is measured from the rider's position at the start of its update
    // progress follows the rider's position at the start of its update, read once a frame
    EXPECT_NEAR(session->CurrentProgress(), rider->transform()->position().z / 600.0f,
                2 * 30.0f * kDt / 600.0f + 1e-6f);
    EXPECT_GT(session->CurrentProgress(), 0.0f);
}

TEST_F(SessionTest, CrashesCostOneTwoThreeThreeSecondsAndReviveStartsTheCountAgain) {
    BuildRide();
    Run(1);
    float expected = session->remainGameTime;
    for (const float cost : {1.0f, 2.0f, 3.0f, 3.0f}) {
        session->ProcessCrashPenalty();
        expected -= cost;
        EXPECT_FLOAT_EQ(session->remainGameTime, expected);
    }
    EXPECT_EQ(session->crashCount, 3);
    session->Revive();
    EXPECT_FLOAT_EQ(session->remainGameTime, 20.0f);  // set to 20, not increased by it
    EXPECT_EQ(session->crashCount, 0);
    session->ProcessCrashPenalty();
    EXPECT_FLOAT_EQ(session->remainGameTime, 19.0f);
}

TEST_F(SessionTest, APenaltyLeavesAHundredthAndTheNextFrameTimesOutOnce) {
    BuildRide(1.5f);
    Run(1);
    session->ProcessCrashPenalty();
    session->ProcessCrashPenalty();
    EXPECT_FLOAT_EQ(session->remainGameTime, 0.01f);
    EXPECT_FALSE(session->IsTimeOver());
    EXPECT_FALSE(revive->IsOpen());
    Run(1);
    EXPECT_TRUE(session->IsTimeOver());
    EXPECT_FLOAT_EQ(session->remainGameTime, 0.0f);
    EXPECT_TRUE(revive->IsOpen());
    const float progress = session->CurrentProgress();
    // the clock stays stopped: no second offer (each one would push its back handler)
    RunSeconds(2.0f);
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance()->count(), 2u);
    EXPECT_FLOAT_EQ(session->remainGameTime, 0.0f);
    // the offer shows where the clock ran out
    EXPECT_FLOAT_EQ(revive->progressCursorImage->rectTransform()->anchoredPosition.x,
                    ReviveRules::CursorX(progress));
    // a paid revive gives 20 s and the clock runs again
    Profile().cash = 100;
    revive->reviveButton->onClick.Invoke();
    Run(1);
    EXPECT_FALSE(session->IsTimeOver());
    EXPECT_FLOAT_EQ(session->remainGameTime, 20.0f - kDt);
}

TEST_F(SessionTest, TheClockRunsOutByItselfWhenTimeIsUp) {
    BuildRide(1.0f);
    Run(Frames(1.0f) - 1);
    EXPECT_FALSE(session->IsTimeOver());
    Run(1);  // exactly 1 s: the clock reaches 0 and the offer opens
    EXPECT_TRUE(session->IsTimeOver());
    EXPECT_TRUE(revive->IsOpen());
}

TEST_F(SessionTest, TheClockStandsStillWhileTheRiderIsInTheDieState) {
    BuildRide();
    Run(1);
    rider->SetDriveState(RiderController::RiderDriveState::Die);
    const float frozen = session->remainGameTime;
    Run(10);
    EXPECT_FLOAT_EQ(session->remainGameTime, frozen);
}

TEST_F(SessionTest, TheFirstStageOpensTheTutorialWhichHoldsClockAndRider) {
    Select(Theme::WheatField, Difficulty::Easy, 0);
    BuildRide();
    // 0.1 s of game time after the start
    Run(Frames(0.09f));
    EXPECT_FALSE(tutorial->IsOpen());
    EXPECT_LE(RunUntil([&] { return tutorial->IsOpen(); }) * kDt, 0.01f + 2 * kDt);
    EXPECT_TRUE(tutorial->IsOpen());
    EXPECT_TRUE(tutorial->isCallFromSetting);
    EXPECT_TRUE(session->IsTutorialOpened());
    const float clock = session->remainGameTime;
    const glm::vec3 at = rider->transform()->position();
    Run(30);
    EXPECT_FLOAT_EQ(session->remainGameTime, clock);
    EXPECT_EQ(rider->transform()->position(), at);
    tutorial->CloseUI();
    EXPECT_FALSE(session->IsTutorialOpened());
    Run(1);
    EXPECT_FLOAT_EQ(session->remainGameTime, clock - kDt);
    EXPECT_GT(rider->transform()->position().z, at.z);
    EXPECT_FALSE(shield->IsOpen());
}

TEST_F(SessionTest, TheShieldOfferOpensFrozenOnARepeatedStageAndEveryTimeAfter) {
    Select(Theme::Jungle, Difficulty::Hard, 12);
    for (int ride = 0; ride < 3; ++ride) {
        BuildRide();
        Run(Frames(0.09f));
        EXPECT_FALSE(shield->IsOpen());
        EXPECT_EQ(root->prevStageIndex, ride == 0 ? 1000 : 12);
        Run(3);  // 0.1 s of game time after the start
        // the first ride of a run never gets the offer
        EXPECT_EQ(shield->IsOpen(), ride != 0) << "ride " << ride;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), ride == 0 ? 1.0f : 0.0f) << "ride " << ride;
        EXPECT_EQ(root->prevTheme, Theme::Jungle);
        EXPECT_EQ(root->prevDifficulty, Difficulty::Hard);
        EXPECT_EQ(root->prevStageIndex, 12);
        EXPECT_FALSE(tutorial->IsOpen());
        EndRide();
    }
}

TEST_F(SessionTest, AnotherStageInBetweenMeansNoOffer) {
    Select(Theme::Jungle, Difficulty::Hard, 12);
    BuildRide();
    RunSeconds(0.5f);
    EndRide();
    Select(Theme::Jungle, Difficulty::Hard, 13);
    BuildRide();
    RunSeconds(0.5f);
    EndRide();
    Select(Theme::Jungle, Difficulty::Hard, 12);
    BuildRide();
    RunSeconds(0.5f);
    EXPECT_FALSE(shield->IsOpen());
}

TEST_F(SessionTest, TheFirstTenStagesOfTheFirstThemeNeitherOfferNorRemember) {
    Select(Theme::WheatField, Difficulty::Easy, 3);
    for (int ride = 0; ride < 2; ++ride) {
        BuildRide();
        RunSeconds(0.5f);
        EXPECT_FALSE(shield->IsOpen());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(root->prevTheme, Theme::Count);  // not remembered
        EXPECT_EQ(root->prevStageIndex, 1000);
        EndRide();
    }
}

TEST_F(SessionTest, TestModeRidesTheTestStageButTheShieldLooksAtTheProfile) {
    Select(Theme::Snow, Difficulty::Normal, 4);
    BuildRide();
    session->isTest = true;
    session->testTheme = Theme::WheatField;
    session->testDifficulty = Difficulty::Easy;
    session->testStageIndex = 0;
    root->prevTheme = Theme::Snow;
    root->prevDifficulty = Difficulty::Normal;
    root->prevStageIndex = 4;
    RunSeconds(0.15f);
    EXPECT_TRUE(tutorial->IsOpen());  // the test stage is the first one
    EXPECT_TRUE(shield->IsOpen());    // the profile's stage is a repeat
}

TEST_F(SessionTest, AFirstCleanClearWithTheStarPaysThreeMissionsAndTheResultOpensLater) {
    Select(Theme::Railroad, Difficulty::Normal, 5);
    Profile().gold = 40;
    Profile().star = 2;
    BuildRide();
    Run(2);
    rider->isEarnedStar = true;
    session->ProcessGameOver();
    EXPECT_TRUE(session->isGameOver);
    const StageInfo& info = Profile().GetStageInfo(Theme::Railroad, Difficulty::Normal);
    EXPECT_EQ(info.stageUnlock[5], Stage::Clear);
    EXPECT_EQ(info.stageStar[5], (StageInfo::StarFlags{true, true, true}));
    EXPECT_EQ(Profile().star, 5);
    EXPECT_EQ(Profile().gold, 40 + 3 * 500);
    // what the clear earned is already stored
    EXPECT_NE(engine::PlayerPrefs::GetString("GameData"), "");
    // the clock stops, the bike rides on, the result opens 3 s later in game time
    const float clock = session->remainGameTime;
    Run(Frames(3.0f) - 1);
    EXPECT_FLOAT_EQ(session->remainGameTime, clock);
    EXPECT_FALSE(result->IsOpen());
    Run(1);
    EXPECT_TRUE(result->IsOpen());
    EXPECT_EQ(result->currClearState, (ResultUIController::MissionFlags{true, true, true}));
    EXPECT_EQ(result->prevClearState, (ResultUIController::MissionFlags{false, false, false}));
    // the end point acts once: one result screen, one back handler on top of the session's
    session->ProcessGameOver();
    RunSeconds(4.0f);
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance()->count(), 2u);
    EXPECT_EQ(Profile().star, 5);
}

TEST_F(SessionTest, ClearingAgainGivesNothingNewAndACrashKeepsTheCleanMissionOpen) {
    Select(Theme::Lava, Difficulty::Hard, 2);
    StageInfo& info = Profile().GetStageInfo(Theme::Lava, Difficulty::Hard);
    info.stageStar[2] = {true, false, true};
    BuildRide();
    Run(1);
    rider->HitByObstacle(0);
    session->ProcessGameOver();
    EXPECT_EQ(info.stageStar[2], (StageInfo::StarFlags{true, false, true}));
    EXPECT_EQ(Profile().star, 0);
    EXPECT_EQ(Profile().gold, 0);
    EXPECT_EQ(session->prevClearState, session->currClearState);
}

TEST_F(SessionTest, AClearWithAStageOutsideTheProfileRecordsNothingButStillEnds) {
    Profile().selectedStageIndex = 42;
    BuildRide();
    Run(1);
    session->ProcessGameOver();
    EXPECT_TRUE(session->isGameOver);
    EXPECT_EQ(Profile().star, 0);
    RunSeconds(3.0f);
    EXPECT_TRUE(result->IsOpen());
    EXPECT_FALSE(result->isNext);
}

TEST_F(SessionTest, TheBackKeyAndAnApplicationPauseOpenThePauseScreen) {
    BuildRide();
    RunSeconds(1.0f);
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Run(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // the cursor comes to rest at the ride's progress (frozen while paused)
    RunSeconds(1.0f);
    // (the session may read the rider once more in the frame the key opened the screen)
    EXPECT_NEAR(pause->progressCursorImage->rectTransform()->anchoredPosition.x,
                PauseUIController::CursorX(session->CurrentProgress()), 1.0f);
    EXPECT_GT(pause->progressCursorImage->rectTransform()->anchoredPosition.x,
              PauseUIController::CursorX(0.0f));
    pause->CloseUI();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    RunSeconds(0.2f);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    // the session's handler stays at the bottom of the stack
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance()->count(), 1u);
    engine::Application::NotifyPause(true);
    Run(1);
    EXPECT_TRUE(pause->IsOpen());
    engine::Application::NotifyPause(false);
    RunSeconds(0.5f);
    EXPECT_TRUE(pause->IsOpen());  // resuming does nothing
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(SessionTest, GoldPickedUpDuringTheRideIsStoredWithinTheSaveInterval) {
    BuildRide();
    Run(1);
    ASSERT_EQ(engine::PlayerPrefs::GetString("GameData"), "");
    rider->AddGold(1);
    engine::Application::NotifyPause(true);  // the player leaves the app
    Run(1);
    const std::string stored = engine::PlayerPrefs::GetString("GameData");
    ASSERT_NE(stored, "");
    EXPECT_EQ(UserData::FromStoredText(stored)->gold, 1);
}

}  // namespace
