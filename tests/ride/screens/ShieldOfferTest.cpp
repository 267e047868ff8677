// The shield offer: which rides get it, the rewarded video through the ads
// manager (watched to the end, closed early, none to show), and one video per
// press.

#include <gtest/gtest.h>

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/VondrelManager.h"
#include "engine/core/Time.h"
#include "support/RideScreensFixture.h"

namespace {

using ride_screens_test::Frames;
using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

class ShieldOfferTest : public ride_screens_test::RideScreensFixture {
protected:
    /// A ride of the selected stage that repeats the previous one: the offer is up.
    void RepeatedRide() {
        Select(Theme::Jungle, Difficulty::Normal, 4);
        root->prevTheme = Theme::Jungle;
        root->prevDifficulty = Difficulty::Normal;
        root->prevStageIndex = 4;
        BuildScreens();
        RunSeconds(0.5f);
        ASSERT_TRUE(shield->IsOpen());
    }
    int AdEvents(const std::string& event) {
        int count = 0;
        for (const Event& e : Events()) {
            count += e.value("type", "") == "ad" && e.value("event", "") == event &&
                             e.value("format", "") == "rewarded"
                         ? 1
                         : 0;
        }
        return count;
    }
};

TEST_F(ShieldOfferTest, OnlyARepeatedStageBeyondTheFirstTenOfWheatFieldEasyGetsTheOffer) {
    struct Case {
        Theme theme;
        Difficulty difficulty;
        int stage;
        bool offered;
    };
    const Case cases[] = {{Theme::WheatField, Difficulty::Easy, 9, false},
                          {Theme::WheatField, Difficulty::Easy, 10, true},
                          {Theme::WheatField, Difficulty::Normal, 0, true},
                          {Theme::Snow, Difficulty::Hard, 19, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.theme)) + "/" +
                     std::to_string(static_cast<int>(c.difficulty)) + "/" +
                     std::to_string(c.stage));
        // a new run of the app: no previous ride
        root->prevTheme = Theme::Count;
        root->prevStageIndex = 1000;
        Select(c.theme, c.difficulty, c.stage);
        for (int ride = 0; ride < 2; ++ride) {
            BuildScreens();
            engine::AudioSystem::Get().TakePlayed();
            RunSeconds(0.5f);
            // the first ride of a run never gets it
            const bool expected = c.offered && ride == 1;
            EXPECT_EQ(shield->IsOpen(), expected) << "ride " << ride;
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), expected ? 0.0f : 1.0f);
            if (expected) {
                const auto played = engine::AudioSystem::Get().TakePlayed();
                EXPECT_NE(std::find(played.begin(), played.end(), "Sounds/SFX/ui_popup"),
                          played.end());
                EXPECT_TRUE(shield->gameObject()->activeSelf());
                EXPECT_FLOAT_EQ(shield->transform()->localPosition.x, 0.0f);
            }
            EndRide();
        }
    }
}

TEST_F(ShieldOfferTest, AVideoWatchedToTheEndGivesTheShieldAndTheRideGoesOn) {
    RepeatedRide();
    // a second press while the video is coming asks for nothing more
    Click(shield->showButton);
    Click(shield->showButton);
    EXPECT_TRUE(shield->IsWaitingForVideo());
    RunSeconds(1.2f);  // the video pays at its end
    EXPECT_EQ(AdEvents("opening"), 1);
    EXPECT_EQ(AdEvents("rewarded"), 1);
    EXPECT_TRUE(rider->isShield);
    EXPECT_TRUE(shield->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    CloseAdvert();
    RunSeconds(0.4f);
    EXPECT_FALSE(shield->IsOpen());
    EXPECT_FALSE(shield->gameObject()->activeSelf());
    EXPECT_FALSE(loading->isShowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance()->count(), 1u);
    EXPECT_TRUE(rider->isShield);
}

TEST_F(ShieldOfferTest, AVideoClosedBeforeItsEndGivesNothing) {
    RepeatedRide();
    Click(shield->showButton);
    RunSeconds(0.4f);
    EXPECT_EQ(AdEvents("opening"), 1);
    CloseAdvert();
    RunSeconds(0.4f);
    EXPECT_EQ(AdEvents("rewarded"), 0);
    EXPECT_FALSE(rider->isShield);
    EXPECT_FALSE(shield->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ShieldOfferTest, DecliningLetsTheRideGoOnWithoutAShield) {
    RepeatedRide();
    Click(shield->noButton);
    Click(shield->showButton);  // the shrinking offer takes no video
    RunSeconds(0.4f);
    EXPECT_FALSE(shield->IsOpen());
    EXPECT_FALSE(shield->IsWaitingForVideo());
    EXPECT_EQ(AdEvents("opening"), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(rider->isShield);
}

class ShieldWithoutVideoTest : public ShieldOfferTest {
protected:
    ShieldWithoutVideoTest() { adFillRate = 0.0f; }
};

TEST_F(ShieldWithoutVideoTest, NoVideoSaysSoAndTheOfferStaysOpen) {
    RepeatedRide();
    Click(shield->showButton);
    EXPECT_TRUE(loading->isShowing());
    // the back key waits with the offer
    PressBack();
    EXPECT_TRUE(shield->IsOpen());
    // the ads manager waits 5 s of real time for a video (50 checks, each up to a frame late)
    RunSeconds(5.2f);
    EXPECT_TRUE(shield->IsWaitingForVideo());
    RunSeconds(0.6f);
    EXPECT_FALSE(shield->IsWaitingForVideo());
    EXPECT_FALSE(loading->isShowing());
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->titleText->text, "No Video");
    EXPECT_TRUE(shield->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(rider->isShield);
    // the player may decline once the dialog is gone
    Click(popup->okButton);
    RunSeconds(0.4f);
    Click(shield->noButton);
    RunSeconds(0.4f);
    EXPECT_FALSE(shield->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
