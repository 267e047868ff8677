// The menu as a player meets it: the game run headless on the menu scene,
// driven by presses of the controls by name, and checked through its trace and
// the profile it leaves stored. The advertising stand-in is set up through
// ads.json in the data folder, as a tester would.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/UserConfig.h"
#include "engine/core/Resources.h"
#include "support/MenuJourney.h"

namespace {

using testing_support::Journey;

// Each test stores a profile, plays a script whose entries act at given frames, and then reads the
// returned Journey: how a press ended, which panels opened or closed, which sounds and log lines
// came, and what profile was stored. Runs within one test share the data folder, so a second Play
// starts from what the first one left.
class MenuJourneyTest : public testing_support::MenuJourneyFixture {
protected:
    /// The reward the menu credited, from its log line ("... ad reward gold 120").
    static std::pair<std::string, int> Granted(const Journey& run) {
        // The first reward line in the trace decides the result; a later one would not be looked
        // at.
        for (const auto& e : run.trace) {
            const std::string text = e.value("text", "");
            const std::string prefix = "MainTopUIController: ad reward ";
            // rfind from position 0 can match nowhere but at the start, so this is a starts-with
            // test that does not search the rest of the text.
            if (text.rfind(prefix, 0) == 0) {
                const std::string rest = text.substr(prefix.size());
                // What follows the prefix must be a word, a space and a number: "gold 120" splits
                // at index 4 into "gold" and 120. stoi throws when it finds no digits.
                const size_t space = rest.find(' ');
                return {rest.substr(0, space), std::stoi(rest.substr(space + 1))};
            }
        }
        // With no reward line the amount is 0, which the tests read as nothing paid.
        return {"", 0};
    }
};

// The currency and the amount are read from the log and not fixed here, so the test holds
// whichever reward was rolled. With "gold 120" the stored gold must be 1120 and the cash must stay
// 10.
TEST_F(MenuJourneyTest, AWatchedVideoPaysTheRewardShownAndThePopupShowsIt) {
    StoreProfile(1000, 10);
    // The video lasts one second. The close press comes 170 frames after the reward press, nearly
    // 3 s at 60 frames a second, which leaves time for the video and for the popup to open.
    Ads(R"({"fillRate": 1, "latencySeconds": 0, "rewardedSeconds": 1})");
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.rewardButton"},
                             {"frame": 200, "press": "AdRewardUIController.closeButton"}])",
                             260);
    EXPECT_EQ(run.Press("MainTopUIController.rewardButton"), "pressed");
    const auto [currency, amount] = Granted(run);
    // This has to stop the test: with an amount of 0 the two sums below would hold for an unpaid
    // profile as well.
    ASSERT_GT(amount, 0) << "the video paid";
    // One of the two sums grows by the amount and the other keeps its starting value, so a payment
    // in the wrong currency fails both checks.
    EXPECT_EQ(run.stored->gold, 1000 + (currency == "gold" ? amount : 0));
    EXPECT_EQ(run.stored->cash, 10 + (currency == "cash" ? amount : 0));
    ASSERT_EQ(run.Panel("AdRewardUIController", true).size(), 1u);
    // The popup's own log line must carry the same currency and amount as the credit, which ties
    // what is shown to what was paid.
    EXPECT_TRUE(
        run.Logged("AdRewardUIController.GetReward " + currency + " X" + std::to_string(amount)));
    EXPECT_TRUE(run.Sounded("Sounds/UI/gift_popup"));
    EXPECT_EQ(run.Press("AdRewardUIController.closeButton"), "pressed")
        << "the video and the loading overlay are gone";
    // Panel with true gives the frames at which the panel opened, with false those at which it
    // closed.
    EXPECT_EQ(run.Panel("AdRewardUIController", false).size(), 2u) << "at start and by its button";
}

// The early close must leave the loading overlay gone as well as pay nothing. The shop press at
// frame 90 tests that, since a press under the overlay comes back as "covered".
TEST_F(MenuJourneyTest, AVideoClosedEarlyPaysNothingAndFreesTheMenu) {
    StoreProfile(1000, 10);
    // With a fill rate of 1 and no latency a video is there at once, so the missing reward comes
    // from the early close and not from a missing video.
    Ads(R"({"fillRate": 1, "latencySeconds": 0, "closeAtOnce": true})");
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.rewardButton"},
                             {"frame": 90, "press": "MainTopUIController.shopButton"}])",
                             120);
    EXPECT_EQ(run.Press("MainTopUIController.rewardButton"), "pressed");
    // Granted returns 0 when no reward line was logged, so this also proves that no credit was
    // attempted.
    EXPECT_EQ(Granted(run).second, 0);
    EXPECT_EQ(run.stored->gold, 1000);
    EXPECT_EQ(run.stored->cash, 10);
    EXPECT_TRUE(run.Panel("AdRewardUIController", true).empty());
    EXPECT_EQ(run.Press("MainTopUIController.shopButton"), "pressed") << "the overlay is off";
}

TEST_F(MenuJourneyTest, NoVideoSaysSoAndPaysNothingOnTheDesktopToo) {
    StoreProfile(1000, 10);
    // A fill rate of 0 means no video ever arrives, so the whole wait runs out. The script presses
    // the shop in the middle of it and the popup's button well after it.
    Ads(R"({"fillRate": 0, "latencySeconds": 0})");
    // the ads manager waits 5 s for a video before it gives up
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.rewardButton"},
                             {"frame": 120, "press": "MainTopUIController.shopButton"},
                             {"frame": 400, "press": "PopupUIController.okButton"}])",
                             440, "--platform desktop");
    EXPECT_EQ(run.Press("MainTopUIController.shopButton"), "covered")
        << "the loading overlay takes the pointer while the video is awaited";
    const auto opened = run.Panel("PopupUIController", true);
    // The frame of the opening is read next, so an empty list must stop the test here.
    ASSERT_EQ(opened.size(), 1u);
    // Five seconds are 300 frames at 60 a second, so the popup is due near frame 330. The bound of
    // 320 leaves ten frames of slack and still proves that the wait took place.
    EXPECT_GT(opened[0], 30 + 290);
    EXPECT_EQ(run.Press("PopupUIController.okButton"), "pressed");
    EXPECT_EQ(Granted(run).second, 0);
    EXPECT_EQ(run.stored->gold, 1000);
    EXPECT_EQ(run.stored->cash, 10);
    // The covered press must not have been kept and carried out once the overlay went away.
    EXPECT_TRUE(run.Panel("ShopUIController", true).empty());
}

// The cash is exactly the price of the pack, the lowest balance that may buy it. The next test
// takes one less.
TEST_F(MenuJourneyTest, FiftyCashBuysTheFirstPackFromTheGoldButton) {
    StoreProfile(300, 50);
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.goldButton"},
                             {"frame": 60, "press": "ShopUIController.goldItem_1BuyButton"},
                             {"frame": 90, "press": "ShopUIController.closeButton"}])",
                             120);
    EXPECT_EQ(run.Press("MainTopUIController.goldButton"), "pressed");
    EXPECT_EQ(run.Panel("ShopUIController", true).size(), 1u);
    // A pack out of sight would give "covered", so "pressed" also shows where the list was
    // scrolled to when the shop opened.
    EXPECT_EQ(run.Press("ShopUIController.goldItem_1BuyButton"), "pressed")
        << "the gold button opens the shop at its gold packs";
    EXPECT_TRUE(run.Sounded("Sounds/UI/sfx_buy"));
    EXPECT_EQ(run.stored->cash, 0);
    // The 300 gold from the start plus the 5000 of the first pack.
    EXPECT_EQ(run.stored->gold, 5300);
    // Spending the last of the cash must not bring up the question that a lack of cash does.
    EXPECT_TRUE(run.Panel("PopupUIController", true).empty());
    EXPECT_EQ(run.Press("ShopUIController.closeButton"), "pressed");
}

// One cash below the price of 50: the purchase is refused as a whole, and cash and gold both keep
// their stored values.
TEST_F(MenuJourneyTest, FortyNineCashAsksToGetCashAndChangesNothing) {
    StoreProfile(300, 49);
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.goldButton"},
                             {"frame": 60, "press": "ShopUIController.goldItem_1BuyButton"},
                             {"frame": 90, "press": "PopupUIController.cancelButton"}])",
                             120);
    EXPECT_EQ(run.Press("ShopUIController.goldItem_1BuyButton"), "pressed");
    EXPECT_EQ(run.Panel("PopupUIController", true).size(), 1u) << "the cash-lack question";
    // The buy sound plays for the refused purchase too, so hearing it does not prove that anything
    // was bought.
    EXPECT_TRUE(run.Sounded("Sounds/UI/sfx_buy"));
    EXPECT_EQ(run.stored->cash, 49);
    EXPECT_EQ(run.stored->gold, 300);
    EXPECT_EQ(run.Press("PopupUIController.cancelButton"), "pressed");
}

TEST_F(MenuJourneyTest, TheCashAndShopButtonsOpenTheShopAtTheTopOfItsList) {
    // The cash covers the pack ten times over, so an unchanged balance at the end means the
    // presses did not reach the button, not that the purchase was refused.
    StoreProfile(300, 500);
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.cashButton"},
                             {"frame": 60, "press": "ShopUIController.goldItem_1BuyButton"},
                             {"frame": 70, "press": "ShopUIController.closeButton"},
                             {"frame": 100, "press": "MainTopUIController.shopButton"},
                             {"frame": 130, "press": "ShopUIController.goldItem_1BuyButton"}])",
                             150);
    // One opening by the cash button and one by the shop button. The close press at frame 70 makes
    // the second possible.
    EXPECT_EQ(run.Panel("ShopUIController", true).size(), 2u);
    // the packs are further down the list, out of sight: the list's frame is under the press
    EXPECT_EQ(run.Press("ShopUIController.goldItem_1BuyButton", 0), "covered");
    // The index picks among the presses of the same control, counted from 0: this is the one at
    // frame 130.
    EXPECT_EQ(run.Press("ShopUIController.goldItem_1BuyButton", 1), "covered");
    EXPECT_EQ(run.stored->cash, 500);
}

TEST_F(MenuJourneyTest, TheBackKeyAsksToQuitAndYesEndsTheGame) {
    StoreProfile(300, 5);
    const Journey run = Play(R"([{"frame": 30, "key": "Escape", "action": "down"},
                             {"frame": 31, "key": "Escape", "action": "up"},
                             {"frame": 70, "press": "PopupUIController.okButton"}])",
                             600);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.Panel("PopupUIController", true).size(), 1u);
    // The key goes down at frame 30 and up at 31, so the question must be there by the release at
    // the latest.
    EXPECT_LE(run.Panel("PopupUIController", true)[0], 31);
    EXPECT_EQ(run.Press("PopupUIController.okButton"), "pressed");
    // back() on an empty trace would be undefined, so the test must stop here if nothing was
    // recorded.
    ASSERT_FALSE(run.trace.empty());
    // The run may last 600 frames, so a last entry before 120 means it stopped soon after the
    // press at 70. An entry without a frame counts as 600 and fails.
    EXPECT_LT(run.trace.back().value("frame", 600), 120) << "the game ended on Yes";
    EXPECT_EQ(run.stored->gold, 300);
}

// --- the garage ---

TEST_F(MenuJourneyTest, TheStarsOfTheThresholdUnlockTheSecondBikeAndOneFewerDoNot) {
    // The test process reads the threshold from the game's own configuration, so it needs the
    // assets folder set and the configuration loaded before the query below.
    engine::Resources::SetRoot(VONDREL_ASSETS_DIR);
    UserConfig::InitializeUserConfig();
    const std::int32_t need = UserConfig::GetConfigBikeUnlockStar(UserConfig::BikeType::Magnum);
    // Both sides of the limit are played: exactly the threshold, which must unlock, and one star
    // less, which must not.
    for (const std::int32_t stars : {need, need - 1}) {
        SCOPED_TRACE("stars " + std::to_string(stars));
        StoreProfile([&](UserData& p) { p.star = stars; });
        // The script presses the buy and the lock button in both cases. Just one of them is active
        // for the bike in front, and which one tells whether it can be unlocked.
        const Journey run =
            Play(R"([{"frame": 30, "press": "MainMiddleUIController.rightArrowButton"},
                     {"frame": 60, "press": "MainMiddleUIController.buyButton"},
                     {"frame": 80, "press": "MainMiddleUIController.lockButton"}])",
                 100);
        const bool enough = stars >= need;
        EXPECT_EQ(run.Press("MainMiddleUIController.rightArrowButton"), "pressed");
        EXPECT_EQ(run.Press("MainMiddleUIController.buyButton"), enough ? "pressed" : "inactive");
        EXPECT_EQ(run.Press("MainMiddleUIController.lockButton"), enough ? "inactive" : "pressed");
        EXPECT_EQ(run.Sounded("Sounds/UI/sfx_unlock"), enough);
        // The achievement must come with the unlock and stay away without it.
        EXPECT_EQ(run.Logged("GPGSAchievement.Achievement_GetUnlicensedRider"), enough);
        EXPECT_EQ(run.stored->bikeUnlock[1], enough);
        EXPECT_EQ(run.stored->star, stars) << "the stars are not spent";
        EXPECT_EQ(run.stored->currentBikeType,
                  enough ? UserConfig::BikeType::Magnum : UserConfig::BikeType::Reitwagen)
            << "paging alone stores nothing; the unlock's save stores the bike in front";
        // The second pass needs a fresh fixture, so it is torn down and set up by hand. The order
        // matters: the SetUp after the last pass is the one that the framework's own TearDown
        // closes.
        TearDown();
        SetUp();
    }
}

// The profile gets exactly the gold for all levels plus a remainder, so a wrong cost at one level
// or a level paid twice shows in the stored gold. The checks below expect the maximum level to be
// 5.
TEST_F(MenuJourneyTest, FiveUpgradesInTheDetailPanelReachTheMaximumItThenShows) {
    engine::Resources::SetRoot(VONDREL_ASSETS_DIR);
    UserConfig::InitializeUserConfig();
    std::int32_t total = 0;
    // Costs are looked up by the level being reached, so the sum runs from 1 up to and including
    // the maximum.
    for (int level = 1; level <= UserConfig::maxLevel; ++level) {
        total += UserConfig::GetConfigBikeBoostLevelUpCost(UserConfig::BikeType::Reitwagen, level);
    }
    // The 7 left over shows that the upgrades took their own costs and did not just empty the
    // balance.
    StoreProfile([&](UserData& p) { p.gold = total + 7; });
    std::string script = R"([{"frame": 30, "press": "MainBottomUIController.boostDetailButton"})";
    // Six presses at frames 60, 80, 100, 120, 140 and 160: five to reach the maximum and one more
    // to find the button inactive.
    for (int i = 0; i < 6; ++i) {
        script += R"(, {"frame": )" + std::to_string(60 + 20 * i) +
                  R"(, "press": "PropertyDetailController.upgradeButton"})";
    }
    // The panel has to be closed before the bar's own buy button is tried, so that "inactive"
    // tells of the button and not of a panel lying over it.
    script += R"(, {"frame": 200, "key": "Escape", "action": "down"},
                  {"frame": 201, "key": "Escape", "action": "up"},
                  {"frame": 240, "press": "MainBottomUIController.boostBuyButton"}])";
    const Journey run = Play(script, 260,
                             "--watch PropertyDetailController.level,"
                             "PropertyDetailController.propertyName");
    EXPECT_EQ(run.Press("MainBottomUIController.boostDetailButton"), "pressed");
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(run.Press("PropertyDetailController.upgradeButton", i), "pressed") << i;
    }
    EXPECT_EQ(run.Press("PropertyDetailController.upgradeButton", 5), "inactive")
        << "at the maximum the panel's upgrade button takes no press";
    // Five sounds for six presses: the one at the maximum stays silent.
    EXPECT_EQ(run.Where([](const nlohmann::json& e) {
                     return e.value("type", "") == "sound" &&
                            e.value("path", "") == "Sounds/UI/sfx_upgrade";
                 })
                  .size(),
              5u);
    // the watch reads null once the closed panel is hidden
    const auto levels = run.Where([](const nlohmann::json& e) {
        // The type and the field are tested first because "value" is read without a default, and a
        // constant JSON object must hold the key for that. Null readings are dropped so that the
        // last entry is a level that was shown.
        return e.value("type", "") == "watch" &&
               e.value("field", "") == "PropertyDetailController.level" && !e["value"].is_null();
    });
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back()["value"], 5) << "the panel shows the fifth level";
    ASSERT_EQ(run.Panel("PropertyDetailController", true).size(), 1u);
    EXPECT_EQ(run.Panel("PropertyDetailController", false).size(), 2u)
        << "closed at start and by the back key";
    EXPECT_EQ(run.Press("MainBottomUIController.boostBuyButton"), "inactive")
        << "the bar shows the maximum: its buy button is hidden";
    EXPECT_EQ(run.stored->bikeBoostLevel[0], 5);
    EXPECT_EQ(run.stored->gold, 7);
    // The panel was opened for the boost, so the engine's level must not have moved.
    EXPECT_EQ(run.stored->bikeEngineLevel[0], 0);
}

// --- the stage select ---

TEST_F(MenuJourneyTest, ANewPlayerPressesALockedStageThenStageOneAndRides) {
    StoreProfile(UserData::NewPlayer());
    const Journey run = Play(R"([{"frame": 30, "press": "MainMenuUIController.playButton"},
                             {"frame": 60, "press": "StageSelectUIController.stages[1]"},
                             {"frame": 70, "press": "StageSelectUIController.stages[0]"}])",
                             150);
    // The locked press must neither close the panel nor open it again.
    EXPECT_EQ(run.Panel("StageSelectUIController", true).size(), 1u);
    // "pressed" means the button took the press, not that it led to anything; the ride lines below
    // show the difference.
    EXPECT_EQ(run.Press("StageSelectUIController.stages[1]"), "pressed");
    EXPECT_EQ(run.Press("StageSelectUIController.stages[0]"), "pressed");
    // the locked stage did nothing: one ride asked for, the first stage's
    const auto rides = run.Where([](const nlohmann::json& e) {
        return e.value("text", "").rfind("StageSelectUIController: ride ", 0) == 0;
    });
    ASSERT_EQ(rides.size(), 1u);
    EXPECT_EQ(rides[0].value("text", ""), "StageSelectUIController: ride WheatField/Easy/1");
    // Frame 70 is the press on the first stage. A ride asked for by the locked one would carry
    // frame 60.
    EXPECT_EQ(rides[0].value("frame", -1), 70);
    // the button sound only for the press that does something
    std::vector<std::int64_t> clicks;
    // The frames of the button sound are collected to compare them with the script: 30 is the play
    // button, 70 the first stage, and the locked press at 60 must be missing.
    for (const auto& e : run.Where([](const nlohmann::json& e) {
             return e.value("type", "") == "sound" && e.value("path", "") == "Sounds/UI/sfx_button";
         })) {
        clicks.push_back(e.value("frame", -1));
    }
    EXPECT_EQ(clicks, (std::vector<std::int64_t>{30, 70}));
    EXPECT_TRUE(run.Loaded("Scenes/LoadingScene"));
    EXPECT_TRUE(run.Loaded("Scenes/InGameScene"));
    EXPECT_EQ(run.stored->selectedStageIndex, 0);
    // A new player has cleared nothing, so opening the stage select must not write the review
    // mark.
    EXPECT_TRUE(run.Pref("IsReview").empty());
}

TEST_F(MenuJourneyTest, ClearingWheatFieldEasyTwentyOpensJungleWithThePopup) {
    UserData profile = UserData::NewPlayer();
    // Exactly the price of the first gold pack, so the purchase at the end of the script succeeds
    // and leaves a saved profile to check.
    profile.cash = 50;
    // This is a reference into the profile, so the change to it must come before StoreProfile.
    StageInfo& wheat =
        profile.GetStageInfo(UserConfig::GameTheme::WheatField, UserConfig::GameDifficulty::Easy);
    wheat.stageUnlock.assign(20, Stage::Clear);
    // Indices start at 0, so 19 is the twentieth stage, the last of the list.
    profile.selectedStageIndex = 19;
    StoreProfile(profile);
    engine::PlayerPrefs::Open(dir / "data");
    engine::PlayerPrefs::SetInt("IsReview", 1);  // asked before: the dialog is the unlock's
    engine::PlayerPrefs::Close();
    // the popup's button moves the panel to Jungle; a shop purchase then saves the profile
    const Journey run = Play(R"([{"frame": 30, "press": "MainMenuUIController.playButton"},
                             {"frame": 60, "press": "PopupUIController.okButton"},
                             {"frame": 90, "press": "StageSelectUIController.closeButton"},
                             {"frame": 120, "press": "MainTopUIController.goldButton"},
                             {"frame": 150, "press": "ShopUIController.goldItem_1BuyButton"}])",
                             180);
    EXPECT_TRUE(run.Logged("StageSelectUIController: opened Jungle/Easy"));
    ASSERT_EQ(run.Panel("PopupUIController", true).size(), 1u) << "one popup";
    EXPECT_EQ(run.Press("PopupUIController.okButton"), "pressed");
    EXPECT_EQ(run.Press("ShopUIController.goldItem_1BuyButton"), "pressed");
    const StageInfo& jungle =
        run.stored->GetStageInfo(UserConfig::GameTheme::Jungle, UserConfig::GameDifficulty::Easy);
    // The new theme opens with its first stage free and the second still locked, as a fresh list
    // does.
    EXPECT_TRUE(jungle.isPlayAvailable);
    EXPECT_EQ(jungle.stageUnlock[0], Stage::Unlock);
    EXPECT_EQ(jungle.stageUnlock[1], Stage::Lock);
    EXPECT_EQ(run.stored->selectedTheme, UserConfig::GameTheme::Jungle);
    // Clearing Easy leads on to the next theme and leaves the next difficulty of the same theme
    // shut.
    EXPECT_FALSE(
        run.stored
            ->GetStageInfo(UserConfig::GameTheme::WheatField, UserConfig::GameDifficulty::Normal)
            .isPlayAvailable);
}

TEST_F(MenuJourneyTest, TheReviewRequestIsWrittenOnceAndAskedOnce) {
    UserData profile = UserData::NewPlayer();
    StageInfo& wheat =
        profile.GetStageInfo(UserConfig::GameTheme::WheatField, UserConfig::GameDifficulty::Easy);
    // Indices 0 to 7 are the first eight stages, and the selected index below is the last of them.
    for (int i = 0; i < 8; ++i) {
        wheat.stageUnlock[i] = Stage::Clear;
    }
    profile.selectedStageIndex = 7;
    StoreProfile(profile);
    // The panel is closed at frame 40, before the popup is due at 54, and opened again at 70. This
    // tests that the request outlives the panel and that the second opening adds no other.
    const std::string script = R"([{"frame": 30, "press": "MainMenuUIController.playButton"},
                                  {"frame": 40, "press": "StageSelectUIController.closeButton"},
                                  {"frame": 70, "press": "MainMenuUIController.playButton"}])";
    const Journey first = Play(script, 120);
    EXPECT_EQ(first.Pref("IsReview"), (std::vector<nlohmann::json>{1}));
    const auto asked = first.Panel("PopupUIController", true);
    ASSERT_EQ(asked.size(), 1u) << "the review popup, though the panel closed before it";
    // 0.4 s at 60 frames a second are 24 frames, so the popup opens at frame 54.
    EXPECT_EQ(asked[0], 30 + 24) << "0.4 s after the set-up";
    // the next launch asks no more
    const Journey second = Play(script, 120);
    // The profile is not stored anew between the runs, so the second one meets the same cleared
    // stages and differs by the review mark the first one wrote.
    EXPECT_TRUE(second.Pref("IsReview").empty());
    EXPECT_TRUE(second.Panel("PopupUIController", true).empty());
}

// --- the debug panel ---

TEST_F(MenuJourneyTest, TheDebugButtonsPayAndSaveOnlyWithDebug) {
    // The options of the run, how the three presses must end, and the balances stored afterwards.
    struct Case {
        const char* options;
        const char* result;
        int gold, cash, star;
    };
    // Both cases start from 300 gold, 5 cash and 2 stars. With debug the buttons add 1000000, 1000
    // and 100; without it the balances stay as they were.
    for (const Case& c : {Case{"--debug", "pressed", 1000000 + 300, 1000 + 5, 100 + 2},
                          Case{"", "inactive", 300, 5, 2}}) {
        SCOPED_TRACE(c.options);
        UserData profile = UserData::NewPlayer();
        profile.gold = 300;
        profile.cash = 5;
        profile.star = 2;
        StoreProfile(profile);
        const Journey run = Play(R"([{"frame": 30, "press": "CheatController.addGoldButton"},
                                 {"frame": 40, "press": "CheatController.addCashButton"},
                                 {"frame": 50, "press": "CheatController.addStarButton"}])",
                                 70, c.options);
        for (const char* button : {"CheatController.addGoldButton", "CheatController.addCashButton",
                                   "CheatController.addStarButton"}) {
            EXPECT_EQ(run.Press(button), c.result) << button;
        }
        // The script presses nothing besides the debug buttons, so the new balances can be in the
        // store only if those buttons save the profile themselves.
        EXPECT_EQ(run.stored->gold, c.gold);
        EXPECT_EQ(run.stored->cash, c.cash);
        EXPECT_EQ(run.stored->star, c.star);
    }
}

TEST_F(MenuJourneyTest, TheDebugFullClearOpensEverythingAndTheResetStartsAfresh) {
    UserData profile = UserData::NewPlayer();
    profile.star = 37;
    profile.gold = 4000;
    // An upgrade, gold and stars that a new player lacks give the reset something to undo.
    profile.bikeEngineLevel[0] = 3;
    StoreProfile(profile);
    engine::PlayerPrefs::Open(dir / "data");
    engine::PlayerPrefs::SetInt("IsReview", 1);
    engine::PlayerPrefs::Close();
    // the full clear, then Hard/Snow is chosen through the panel, and a try to buy without
    // cash saves the profile; the reset undoes it all
    const Journey cleared = Play(R"([{"frame": 30, "press": "CheatController.stageClearButton"},
                                 {"frame": 40, "press": "MainMenuUIController.playButton"},
                                 {"frame": 70, "press": "StageSelectUIController.stageRightButton"},
                                 {"frame": 75, "press": "StageSelectUIController.stageRightButton"},
                                 {"frame": 80, "press": "StageSelectUIController.stageRightButton"},
                                 {"frame": 85, "press": "StageSelectUIController.stageRightButton"},
                                 {"frame": 90, "press": "StageSelectUIController.difficultyModeButton[2]"},
                                 {"frame": 100, "press": "StageSelectUIController.closeButton"},
                                 {"frame": 130, "press": "MainTopUIController.goldButton"},
                                 {"frame": 160, "press": "ShopUIController.goldItem_1BuyButton"}])",
                                 190, "--debug");
    // The result is 900 although the profile began with 37 stars.
    EXPECT_EQ(cleared.stored->star, 900);
    EXPECT_EQ(cleared.stored->gold, 4000) << "no gold for the clear";
    // Four presses to the right lead from the first theme to Snow, so the themes in between must
    // have been opened by the clear.
    EXPECT_EQ(cleared.stored->selectedTheme, UserConfig::GameTheme::Snow);
    EXPECT_EQ(cleared.stored->selectedDifficultyIndex, UserConfig::GameDifficulty::Hard);
    for (const auto& byDifficulty : cleared.stored->stageUnlockInfo) {
        for (const StageInfo& info : byDifficulty) {
            EXPECT_TRUE(info.isPlayAvailable);
            EXPECT_EQ(info.stageUnlock, std::vector<Stage>(20, Stage::Clear));
        }
    }
    // This run continues from the profile the first one stored, with all stages cleared and
    // Hard/Snow selected.
    const Journey reset =
        Play(R"([{"frame": 30, "press": "CheatController.dataResetButton"}])", 60, "--debug");
    // The whole profile is compared, so a field that the reset forgot would fail here.
    EXPECT_EQ(*reset.stored, UserData::NewPlayer());
    engine::PlayerPrefs::Open(dir / "data");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsReview"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsFirstOpen")) << "the next launch is a first one";
    engine::PlayerPrefs::Close();
}

}  // namespace
