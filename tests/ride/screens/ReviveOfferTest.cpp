// The revive offer over a ride that runs out of time: the grey freeze, the
// reveal in real time and when its buttons wake, the price at exactly 100 and
// at 99 cash, one revive per opening, the cursor's ends, and giving up.

#include <gtest/gtest.h>

#include "app/AndroidBackButtonManager.h"
#include "data/UserData.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "ride/screens/ReviveRules.h"
#include "support/RideScreensFixture.h"

namespace {

using ride_screens_test::Frames;
using ride_screens_test::kDt;
using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

class ReviveOfferTest : public ride_screens_test::RideScreensFixture {
protected:
    /// The flags stored for the fixture's stage (WheatField Easy, index 3).
    static StageInfo::StarFlags& StoredFlags() {
        return Profile().GetStageInfo(Theme::WheatField, Difficulty::Easy).stageStar[3];
    }
    /// Rides until the clock runs out (1 s) and the offer opens; the real time it opened.
    double TimeOut() {
        BuildScreens(1.0f);
        RunUntil([&] { return revive->IsOpen(); });
        EXPECT_TRUE(revive->IsOpen());
        return engine::Time::unscaledTime();
    }
    /// Runs until real time has reached at.
    static void RunTo(double at) {
        while (engine::Time::unscaledTime() + 1e-9 < at) {
            Run(1);
        }
    }
    float CursorX() const {
        return revive->progressCursorImage->rectTransform()->anchoredPosition.x;
    }
    int StarsShown() const {
        int shown = 0;
        for (const engine::Image* star : revive->starImage) {
            shown += star->gameObject()->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    /// Opens the offer and waits until its buttons wake.
    void OpenAndReveal() {
        TimeOut();
        RunSeconds(2.6f);
        ASSERT_TRUE(revive->IsWaitingForChoice());
    }
};

TEST_F(ReviveOfferTest, TheButtonsWakeWhenTheCursorArrivesAfterTheStars) {
    // no star: 0.6 + 0.3 + 0.1 s before the cursor runs; three stars: 0.9 s more
    for (const int stars : {0, 3}) {
        SCOPED_TRACE(stars);
        StoredFlags() = {stars == 3, stars == 3, stars == 3};
        Profile().cash = 500;
        const double opened = TimeOut();
        const float delay = ReviveRules::CursorStartDelay(stars);
        EXPECT_FLOAT_EQ(delay, stars == 0 ? 1.0f : 1.9f);
        // frozen in grey, nothing shown yet
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(grey->enabled());
        EXPECT_EQ(StarsShown(), 0);
        EXPECT_FLOAT_EQ(CursorX(), -250.0f);
        const float target = ReviveRules::CursorX(session->CurrentProgress());
        ASSERT_GT(target, -250.0f);

        // a press before the cursor has arrived does nothing
        Click(revive->reviveButton);
        EXPECT_EQ(Profile().cash, 500);
        RunTo(opened + delay - 2 * kDt);
        EXPECT_FLOAT_EQ(CursorX(), -250.0f);
        EXPECT_EQ(StarsShown(), stars);
        Click(revive->skipButton);
        EXPECT_TRUE(revive->IsOpen());
        RunTo(opened + delay + 0.5f - 2 * kDt);
        EXPECT_GT(CursorX(), -250.0f);
        EXPECT_FALSE(Interactable(revive->reviveButton));
        EXPECT_FALSE(Interactable(revive->skipButton));
        // each wait ends on the first frame past it: up to a frame late each
        const int waits = 3 + stars;
        RunTo(opened + delay + 0.5f + (waits + 1) * kDt);
        EXPECT_FLOAT_EQ(CursorX(), target);
        EXPECT_TRUE(Interactable(revive->reviveButton));
        EXPECT_TRUE(Interactable(revive->skipButton));
        EXPECT_EQ(Profile().cash, 500);
        EndRide();
    }
}

TEST_F(ReviveOfferTest, ExactlyAHundredCashRevivesAndLeavesNone) {
    Profile().cash = 100;
    OpenAndReveal();
    rider->SetDriveState(RiderController::RiderDriveState::Die);
    Click(revive->reviveButton);
    EXPECT_EQ(Profile().cash, 0);
    EXPECT_EQ(UserData::FromStoredText(engine::PlayerPrefs::GetString("GameData"))->cash, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(session->IsTimeOver());
    EXPECT_EQ(session->crashCount, 0);
    EXPECT_NEAR(session->remainGameTime, 20.0f, 2 * kDt);
    EXPECT_EQ(rider->DriveState(), RiderController::RiderDriveState::Normal);
    EXPECT_GT(rider->invincibilityTime, 2.9f);
    EXPECT_FALSE(revive->IsOpen());
    // the grey fades out, the offer shrinks away and gives the back key back
    RunSeconds(0.6f);
    EXPECT_FALSE(grey->enabled());
    EXPECT_FALSE(revive->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(revive->transform()->localPosition.x, 5000.0f);
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance()->count(), 1u);
    // the ride runs again
    EXPECT_LT(session->remainGameTime, 20.0f - 0.5f);
}

TEST_F(ReviveOfferTest, ARevivePaysOncePerOpeningAndTheNextTimeOutOffersAgain) {
    Profile().cash = 300;
    OpenAndReveal();
    // a second press while the offer shrinks away
    Click(revive->reviveButton);
    Click(revive->reviveButton);
    EXPECT_EQ(Profile().cash, 200);
    // 20 s later the clock runs out again and the offer opens again
    RunUntil([&] { return revive->IsOpen(); }, Frames(21.0f));
    ASSERT_TRUE(revive->IsOpen());
    RunSeconds(2.6f);
    Click(revive->reviveButton);
    EXPECT_EQ(Profile().cash, 100);
}

TEST_F(ReviveOfferTest, NinetyNineCashAsksToGoToTheShopAndTheOfferWaits) {
    Profile().cash = 99;
    OpenAndReveal();
    Click(revive->reviveButton);
    EXPECT_EQ(Profile().cash, 99);
    RunSeconds(0.3f);
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->titleText->text, "Not Enough Cash");
    EXPECT_EQ(popup->scriptText->text, "You don't have enough cash. Go to the shop?");
    // declining the dialog leaves the offer waiting, the ride frozen
    Click(popup->cancelButton);
    RunSeconds(0.5f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(revive->IsWaitingForChoice());
    EXPECT_TRUE(Interactable(revive->reviveButton));
    EXPECT_TRUE(session->IsTimeOver());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(session->remainGameTime, 0.0f);
    EXPECT_EQ(Profile().cash, 99);
    // accepting it opens the shop over the offer
    Click(revive->reviveButton);
    RunSeconds(0.3f);
    Click(popup->okButton);
    RunSeconds(0.3f);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(revive->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ReviveOfferTest, TheCursorStandsAtTheEndsOfTheBar) {
    struct Case {
        float progress;
        float x;
    };
    BuildScreens();
    Run(1);
    for (const Case c :
         {Case{0.0f, -250.0f}, Case{1.0f, 250.0f}, Case{0.5f, 0.0f}, Case{1.3f, 250.0f}}) {
        SCOPED_TRACE(c.progress);
        revive->SetOnUI(c.progress);
        RunSeconds(1.6f);
        EXPECT_FLOAT_EQ(CursorX(), c.x);
        EXPECT_FLOAT_EQ(revive->progressCursorImage->rectTransform()->anchoredPosition.y, 13.72f);
        revive->CloseUI();
        RunSeconds(0.2f);
    }
}

TEST_F(ReviveOfferTest, GivingUpShowsTheResultOverTheFrozenGreyRide) {
    struct Case {
        bool byBackKey;
        StageInfo::StarFlags stored;
        const char* title;
    };
    for (const Case c : {Case{false, {false, false, false}, "Game Over"},
                         Case{true, {true, false, true}, "Failed"}}) {
        SCOPED_TRACE(c.title);
        StoredFlags() = c.stored;
        OpenAndReveal();
        if (c.byBackKey) {
            PressBack();
        } else {
            Click(revive->skipButton);
        }
        EXPECT_FALSE(revive->IsOpen());
        ASSERT_TRUE(result->IsOpen());
        EXPECT_EQ(result->currClearState,
                  (ResultUIController::MissionFlags{false, c.stored[1], c.stored[2]}));
        EXPECT_EQ(result->prevClearState, c.stored);
        EXPECT_EQ(result->resultText->text, c.title);
        // nothing is achieved and the ride stays frozen and grey under the result
        RunSeconds(3.0f);
        EXPECT_EQ(StoredFlags(), c.stored);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(grey->enabled());
        EXPECT_FALSE(revive->gameObject()->activeSelf());
        EndRide();
    }
}

}  // namespace
