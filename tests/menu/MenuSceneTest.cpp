// The menu scene loaded from assets/ as the game loads it: the top bar's
// labels and reward button, the shop's exchange, the reward popup, and how
// they refresh each other. Presses go through ControlPress, as a script's do.

#include <gtest/gtest.h>

#include "app/LanguageType.h"
#include "app/LocalizationParsingManager.h"
#include "app/LocalizationTextSetting.h"
#include "app/VondrelManager.h"
#include "data/UserData.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ControlPress.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/AdRewardUIController.h"
#include "menu/MainTopUIController.h"
#include "menu/RewardSparkle.h"
#include "menu/ShopUIController.h"
#include "screens/PopupUIController.h"
#include "support/AdsFixture.h"

namespace {

using engine::ControlPress;

// These tests load the scene in the test process itself, so they can set the live profile and call
// the controllers directly. Screen size, language and the manager's values are shared state, which
// is why SetUp and the tests set them explicitly.
class MenuSceneTest : public testing_support::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The language is stored before the services start, so that they come up in English, which
        // the expected labels rely on.
        engine::PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(LanguageType::English));
        StartServices("desktop", 7);
        engine::Screen::SetSize(750, 1334);
        engine::SceneManager::LoadScene("Scenes/MenuScene");
        RunFrames(30, kDt);  // the panels have closed themselves
        top = MainTopUIController::Instance();
        shop = ShopUIController::Instance();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // both pointers without a check.
        ASSERT_NE(top, nullptr);
        ASSERT_NE(shop, nullptr);
    }
    void TearDown() override {
        // The screen size outlives the scene, so it is put back for the tests that run after this
        // one.
        engine::Screen::SetSize(450, 800);
        AdsFixture::TearDown();
    }

    // This is the live profile, not a copy. Writing to it does not redraw the labels; the tests
    // call the Remain...Text methods for that.
    static UserData& Profile() { return *UserData::Instance(); }
    // Asserts that the control really took the press, then runs 20 frames so that panels can
    // finish opening or closing. The assertion leaves this helper but not the calling test, which
    // goes on.
    static void Press(const std::string& target) {
        ASSERT_EQ(ControlPress::Press(target), ControlPress::Result::Pressed) << target;
        RunFrames(20, kDt);
    }

    MainTopUIController* top = nullptr;
    ShopUIController* shop = nullptr;
};

TEST_F(MenuSceneTest, CurrenciesShowAsPlainDigitsOnTheBarAndInTheShop) {
    struct Case {
        std::int32_t value;
        const char* shown;
    };
    // Zero, a negative number and the largest 32-bit value must show without separators or
    // shortening.
    for (const Case c :
         {Case{1234567, "1234567"}, Case{0, "0"}, Case{-5, "-5"}, Case{2147483647, "2147483647"}}) {
        Profile().gold = c.value;
        Profile().cash = c.value;
        Profile().star = c.value;
        top->RemainGoldText();
        top->RemainCashText();
        top->RemainStarText();
        // The calls on the top bar must refresh the shop's labels as well, though the shop is
        // closed.
        for (engine::Text* label : {top->goldText, top->cashText, top->starText, shop->goldText,
                                    shop->cashText, shop->starText}) {
            EXPECT_EQ(label->text, c.shown);
        }
    }
}

TEST_F(MenuSceneTest, TheRewardButtonShowsTheRolledRewardInEveryLanguage) {
    struct Case {
        bool isCash;
        int reward;
        LanguageType language;
        const char* shown;
    };
    const Case cases[] = {{true, 55, LanguageType::English, "+55 Cash"},
                          {false, 120, LanguageType::English, "+120 Gold"},
                          {true, 55, LanguageType::Korean, "+55 캐쉬"},
                          {false, 300, LanguageType::Korean, "+300 골드"}};
    for (const Case& c : cases) {
        // Each case starts in English, so the label is first built in one language and then
        // translated, which is where the amount could get lost.
        LocalizationParsingManager::Instance()->ChangeLanguage(LanguageType::English);
        // The reward is set by hand in place of a roll, so the label to expect is known.
        VondrelManager::isCash = c.isCash;
        VondrelManager::reward = c.reward;
        top->GetAdButtonRewardText();
        // the amount stays in after a change of language
        LocalizationParsingManager::Instance()->ChangeLanguage(c.language);
        EXPECT_EQ(top->adButtonRewardText->text->text, c.shown);
    }
}

TEST_F(MenuSceneTest, TheShopExchangesCashForGoldOnlyWhenThereIsEnough) {
    struct Case {
        int cash;
        int pack;  // 1..4
        int cashAfter;
        int goldAdded;
        bool asksForCash;
    };
    // The cases cover the four prices, 50, 200, 500 and 1000 cash, at or above the price and, for
    // packs 1, 3 and 4, just below it. With 1200 cash pack 4 leaves 200 and adds 200000 gold.
    const Case cases[] = {{50, 1, 0, 5000, false},      {49, 1, 49, 0, true},
                          {0, 1, 0, 0, true},           {200, 2, 0, 22000, false},
                          {499, 3, 499, 0, true},       {1200, 4, 200, 200000, false},
                          {1000, 3, 500, 65000, false}, {999, 4, 999, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cash << " cash, pack " << c.pack);
        Profile().cash = c.cash;
        Profile().gold = 100;
        top->RemainCashText();
        top->RemainGoldText();
        // Press insists on a button within reach, so the list must open with the gold packs in
        // sight.
        top->OnClickGoShop(true);
        RunFrames(20, kDt);
        Press("ShopUIController.goldItem_" + std::to_string(c.pack) + "BuyButton");
        EXPECT_EQ(Profile().cash, c.cashAfter);
        EXPECT_EQ(Profile().gold, 100 + c.goldAdded);
        // the bar and the shop show the new values at once
        EXPECT_EQ(top->cashText->text, std::to_string(c.cashAfter));
        EXPECT_EQ(shop->goldText->text, std::to_string(100 + c.goldAdded));
        EXPECT_EQ(PopupUIController::Instance()->IsOpen(), c.asksForCash);
        // The question would lie over the shop in the next case, so it is answered before the shop
        // is closed.
        if (c.asksForCash) {
            Press("PopupUIController.cancelButton");
        }
        shop->CloseUI();
        RunFrames(20, kDt);
    }
}

TEST_F(MenuSceneTest, ThePriceLabelsNameTheCashInTheLanguageInUse) {
    LocalizationParsingManager::Instance()->ChangeLanguage(LanguageType::Korean);
    // The price labels are built again here, after the change of language.
    shop->SetOnPopUI();
    EXPECT_EQ(shop->gold1Text->text, "50 캐쉬");
    EXPECT_EQ(shop->gold4Text->text, "1000 캐쉬");
    // PriceLabel joins the number and the word it is given; the word stays "Cash" although Korean
    // is in use.
    EXPECT_EQ(ShopUIController::PriceLabel(200, "Cash"), "200 Cash");
}

TEST_F(MenuSceneTest, TheGoldButtonOpensTheListAtTheGoldPacksTheOthersAtItsTop) {
    const float half = 0.5f * shop->itemScrollContent->rect().size.y;
    // With a height of 0 both list positions would be the same and the test would prove nothing.
    ASSERT_GT(half, 0.0f);
    struct Case {
        const char* button;
        float y;
        ControlPress::Result packPress;
    };
    const Case cases[] = {{"MainTopUIController.goldButton", half, ControlPress::Result::Pressed},
                          {"MainTopUIController.cashButton", 0.0f, ControlPress::Result::Covered},
                          {"MainTopUIController.shopButton", 0.0f, ControlPress::Result::Covered}};
    Profile().cash = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Press(c.button);
        EXPECT_TRUE(shop->IsOpen());
        EXPECT_EQ(shop->itemScrollContent->anchoredPosition, glm::vec2(0.0f, c.y));
        // Probe tells how a press would end without making it. A real press with no cash would
        // bring up the question, which would cover the close button pressed next.
        EXPECT_EQ(ControlPress::Probe("ShopUIController.goldItem_3BuyButton"), c.packPress);
        Press("ShopUIController.closeButton");
        EXPECT_FALSE(shop->IsOpen());
    }
}

TEST_F(MenuSceneTest, PanelsHideTheRewardSparkleWhileTheyAreOpen) {
    // The sparkle belongs to the top bar, yet the shop and the settings panel both have to switch
    // it off while open.
    engine::GameObject* sparkle = top->rewardParticleSystem;
    EXPECT_TRUE(sparkle->activeSelf()) << "the shop's first close shows it";
    Press("MainTopUIController.shopButton");
    EXPECT_FALSE(sparkle->activeSelf());
    Press("ShopUIController.closeButton");
    EXPECT_TRUE(sparkle->activeSelf());
    Press("MainTopUIController.settingButton");
    EXPECT_FALSE(sparkle->activeSelf());
    EXPECT_EQ(sparkle->GetComponent<RewardSparkle>() != nullptr, true);
}

TEST_F(MenuSceneTest, TheRewardPopupShowsWhatWasGrantedNotTheNewRoll) {
    struct Case {
        bool isCash;
        int amount;
        const char* shown;
    };
    for (const Case c : {Case{true, 55, "X55"}, Case{false, 1250, "X1250"}, Case{true, 0, "X0"}}) {
        VondrelManager::isCash = c.isCash;
        VondrelManager::reward = c.amount;
        Profile().gold = 10;
        Profile().cash = 10;
        // The grant pays and rolls the next reward in one step, so from here on the paid amount is
        // known from the case and no longer from VondrelManager.
        top->GrantAdReward();
        // the button already shows the next roll, the popup opens 0.2 s later
        EXPECT_EQ(Profile().cash, 10 + (c.isCash ? c.amount : 0));
        EXPECT_EQ(Profile().gold, 10 + (c.isCash ? 0 : c.amount));
        EXPECT_EQ(top->adButtonRewardText->text->text,
                  "+" + std::to_string(VondrelManager::reward) +
                      (VondrelManager::isCash ? " Cash" : " Gold"));
        AdRewardUIController* popup = AdRewardUIController::Instance();
        // Six frames must still fall short of the delay; the twenty after them go well past it.
        RunFrames(6, kDt);
        EXPECT_FALSE(popup->IsOpen());
        RunFrames(20, kDt);
        ASSERT_TRUE(popup->IsOpen());
        // The popup opens even for an amount of 0 and then shows "X0".
        EXPECT_EQ(popup->rewardAmountText->text, c.shown);
        EXPECT_EQ(popup->rewardImage->sprite,
                  c.isCash ? popup->rewardCashSprite : popup->rewardGoldSprite);
        Press("AdRewardUIController.closeButton");
        EXPECT_FALSE(popup->IsOpen());
    }
}

// The arguments are the time, the period, the star's index and the number of stars. With a period
// of 2 s and four stars, star 1 lags by 2 * 1/4 = 0.5 s, so it is brightest at 1.5 s, where star 0
// is at 1.0 s.
TEST(RewardSparkleTest, EachStarTwinklesInTurn) {
    EXPECT_FLOAT_EQ(RewardSparkle::Twinkle(0.0, 2.0f, 0, 4), 0.0f);
    EXPECT_FLOAT_EQ(RewardSparkle::Twinkle(1.0, 2.0f, 0, 4), 1.0f);    // half a period: brightest
    EXPECT_NEAR(RewardSparkle::Twinkle(1.5, 2.0f, 1, 4), 1.0f, 1e-6);  // a quarter behind
    EXPECT_FLOAT_EQ(RewardSparkle::Twinkle(3.0, 0.0f, 0, 4), 1.0f);    // no period: steady
}

}  // namespace
