// The menu as a player meets it: the game run headless on the menu scene,
// driven by presses of the controls by name, and checked through its trace and
// the profile it leaves stored. The advertising stand-in is set up through
// ads.json in the data folder, as a tester would.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/MenuJourney.h"

namespace {

using testing_support::Journey;

class MenuJourneyTest : public testing_support::MenuJourneyFixture {
protected:
    /// The reward the menu credited, from its log line ("... ad reward gold 120").
    static std::pair<std::string, int> Granted(const Journey& run) {
        for (const auto& e : run.trace) {
            const std::string text = e.value("text", "");
            const std::string prefix = "MainTopUIController: ad reward ";
            if (text.rfind(prefix, 0) == 0) {
                const std::string rest = text.substr(prefix.size());
                const size_t space = rest.find(' ');
                return {rest.substr(0, space), std::stoi(rest.substr(space + 1))};
            }
        }
        return {"", 0};
    }
};

TEST_F(MenuJourneyTest, AWatchedVideoPaysTheRewardShownAndThePopupShowsIt) {
    StoreProfile(1000, 10);
    Ads(R"({"fillRate": 1, "latencySeconds": 0, "rewardedSeconds": 1})");
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.rewardButton"},
                             {"frame": 200, "press": "AdRewardUIController.closeButton"}])",
                             260);
    EXPECT_EQ(run.Press("MainTopUIController.rewardButton"), "pressed");
    const auto [currency, amount] = Granted(run);
    ASSERT_GT(amount, 0) << "the video paid";
    EXPECT_EQ(run.stored->gold, 1000 + (currency == "gold" ? amount : 0));
    EXPECT_EQ(run.stored->cash, 10 + (currency == "cash" ? amount : 0));
    ASSERT_EQ(run.Panel("AdRewardUIController", true).size(), 1u);
    EXPECT_TRUE(
        run.Logged("AdRewardUIController.GetReward " + currency + " X" + std::to_string(amount)));
    EXPECT_TRUE(run.Sounded("Sounds/UI/gift_popup"));
    EXPECT_EQ(run.Press("AdRewardUIController.closeButton"), "pressed")
        << "the video and the loading overlay are gone";
    EXPECT_EQ(run.Panel("AdRewardUIController", false).size(), 2u) << "at start and by its button";
}

TEST_F(MenuJourneyTest, AVideoClosedEarlyPaysNothingAndFreesTheMenu) {
    StoreProfile(1000, 10);
    Ads(R"({"fillRate": 1, "latencySeconds": 0, "closeAtOnce": true})");
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.rewardButton"},
                             {"frame": 90, "press": "MainTopUIController.shopButton"}])",
                             120);
    EXPECT_EQ(run.Press("MainTopUIController.rewardButton"), "pressed");
    EXPECT_EQ(Granted(run).second, 0);
    EXPECT_EQ(run.stored->gold, 1000);
    EXPECT_EQ(run.stored->cash, 10);
    EXPECT_TRUE(run.Panel("AdRewardUIController", true).empty());
    EXPECT_EQ(run.Press("MainTopUIController.shopButton"), "pressed") << "the overlay is off";
}

TEST_F(MenuJourneyTest, NoVideoSaysSoAndPaysNothingOnTheDesktopToo) {
    StoreProfile(1000, 10);
    Ads(R"({"fillRate": 0, "latencySeconds": 0})");
    // the ads manager waits 5 s for a video before it gives up
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.rewardButton"},
                             {"frame": 120, "press": "MainTopUIController.shopButton"},
                             {"frame": 400, "press": "PopupUIController.okButton"}])",
                             440, "--platform desktop");
    EXPECT_EQ(run.Press("MainTopUIController.shopButton"), "covered")
        << "the loading overlay takes the pointer while the video is awaited";
    const auto opened = run.Panel("PopupUIController", true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_GT(opened[0], 30 + 290);
    EXPECT_EQ(run.Press("PopupUIController.okButton"), "pressed");
    EXPECT_EQ(Granted(run).second, 0);
    EXPECT_EQ(run.stored->gold, 1000);
    EXPECT_EQ(run.stored->cash, 10);
    EXPECT_TRUE(run.Panel("ShopUIController", true).empty());
}

TEST_F(MenuJourneyTest, FiftyCashBuysTheFirstPackFromTheGoldButton) {
    StoreProfile(300, 50);
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.goldButton"},
                             {"frame": 60, "press": "ShopUIController.goldItem_1BuyButton"},
                             {"frame": 90, "press": "ShopUIController.closeButton"}])",
                             120);
    EXPECT_EQ(run.Press("MainTopUIController.goldButton"), "pressed");
    EXPECT_EQ(run.Panel("ShopUIController", true).size(), 1u);
    EXPECT_EQ(run.Press("ShopUIController.goldItem_1BuyButton"), "pressed")
        << "the gold button opens the shop at its gold packs";
    EXPECT_TRUE(run.Sounded("Sounds/UI/sfx_buy"));
    EXPECT_EQ(run.stored->cash, 0);
    EXPECT_EQ(run.stored->gold, 5300);
    EXPECT_TRUE(run.Panel("PopupUIController", true).empty());
    EXPECT_EQ(run.Press("ShopUIController.closeButton"), "pressed");
}

TEST_F(MenuJourneyTest, FortyNineCashAsksToGetCashAndChangesNothing) {
    StoreProfile(300, 49);
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.goldButton"},
                             {"frame": 60, "press": "ShopUIController.goldItem_1BuyButton"},
                             {"frame": 90, "press": "PopupUIController.cancelButton"}])",
                             120);
    EXPECT_EQ(run.Press("ShopUIController.goldItem_1BuyButton"), "pressed");
    EXPECT_EQ(run.Panel("PopupUIController", true).size(), 1u) << "the cash-lack question";
    EXPECT_TRUE(run.Sounded("Sounds/UI/sfx_buy"));
    EXPECT_EQ(run.stored->cash, 49);
    EXPECT_EQ(run.stored->gold, 300);
    EXPECT_EQ(run.Press("PopupUIController.cancelButton"), "pressed");
}

TEST_F(MenuJourneyTest, TheCashAndShopButtonsOpenTheShopAtTheTopOfItsList) {
    StoreProfile(300, 500);
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.cashButton"},
                             {"frame": 60, "press": "ShopUIController.goldItem_1BuyButton"},
                             {"frame": 70, "press": "ShopUIController.closeButton"},
                             {"frame": 100, "press": "MainTopUIController.shopButton"},
                             {"frame": 130, "press": "ShopUIController.goldItem_1BuyButton"}])",
                             150);
    EXPECT_EQ(run.Panel("ShopUIController", true).size(), 2u);
    // the packs are further down the list, out of sight: the list's frame is under the press
    EXPECT_EQ(run.Press("ShopUIController.goldItem_1BuyButton", 0), "covered");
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
    EXPECT_LE(run.Panel("PopupUIController", true)[0], 31);
    EXPECT_EQ(run.Press("PopupUIController.okButton"), "pressed");
    ASSERT_FALSE(run.trace.empty());
    EXPECT_LT(run.trace.back().value("frame", 600), 120) << "the game ended on Yes";
    EXPECT_EQ(run.stored->gold, 300);
}

}  // namespace
