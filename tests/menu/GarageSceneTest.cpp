// The garage and the upgrade bar in the menu scene loaded from assets/, driven
// as a player drives them: drags through the pointer, presses through
// ControlPress, the back key; checked on the widgets, the row and the profile.

#include <gtest/gtest.h>

#include "app/LanguageType.h"
#include "app/LocalizationTextSetting.h"
#include "app/VondrelManager.h"
#include "data/UserConfig.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlPress.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/BikeProperty.h"
#include "menu/BikeViewTouchController.h"
#include "menu/MainBottomUIController.h"
#include "menu/MainMenuUIController.h"
#include "menu/MainMiddleUIController.h"
#include "menu/PropertyDetailController.h"
#include "support/AdsFixture.h"

namespace {

using engine::ControlPress;
using Bike = UserConfig::BikeType;

// Each test begins with a freshly loaded menu in a 450 × 800 window. The four pointers at the end
// lead into that scene, so LoadMenu fetches them again after each load. Tests often write the
// profile directly; a redraw, by Refresh or PrintUpgradeData for instance, has to follow before
// the widgets are checked.
class GarageSceneTest : public testing_support::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The language is set before the menu loads because the tests compare English texts such
        // as "Extra Gold".
        engine::PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(LanguageType::English));
        StartServices("desktop", 7);
        engine::Screen::SetSize(450, 800);
        LoadMenu();
    }
    // The window size is static and outlives the scene. One test changes it, so it is put back for
    // the next one.
    void TearDown() override {
        engine::Screen::SetSize(450, 800);
        AdsFixture::TearDown();
    }
    // Also called in the middle of a test, to come back to the menu as after a ride. Waits for the
    // opening panels first, since the tests need the garage itself in view.
    void LoadMenu() {
        engine::SceneManager::LoadScene("Scenes/MenuScene");
        RunFrames(30, kDt);  // the panels have closed themselves
        garage = MainMiddleUIController::Instance();
        bar = MainBottomUIController::Instance();
        detail = PropertyDetailController::Instance();
        ASSERT_NE(garage, nullptr);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(detail, nullptr);
        row = garage->bikeCollectionController;
        ASSERT_NE(row, nullptr);
    }

    static UserData& Profile() { return *UserData::Instance(); }
    static int Current() { return static_cast<int>(Profile().currentBikeType); }
    // The world x of the whole row, not of one bike: 0 with bike 0 in front, -4 after one page to
    // the right, 4 after one to the left.
    float RowX() const { return row->bikeCollection->transform()->position().x; }
    // Names the control as a script would and checks how the press was received. Pressed only
    // means that the control took it; the controller behind it may still ignore it. The frame
    // afterwards lets the scene react before the next check.
    static void Press(const std::string& target,
                      ControlPress::Result expected = ControlPress::Result::Pressed) {
        EXPECT_EQ(ControlPress::Press(target), expected) << target;
        RunFrames(1, kDt);
    }
    // Asks for the whole chain of parents, so a widget under a hidden panel counts as hidden. A
    // null pointer counts as not shown.
    static bool Shown(const engine::Component* c) {
        return c != nullptr && c->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::GameObject* o) {
        return o != nullptr && o->activeInHierarchy();
    }
    /// A finger put down on the garage, moved dx canvas units sideways in steps, lifted.
    static void Drag(float dx) {
        // Positions are given in canvas units and converted to the screen at each step, so the
        // same dx means the same drag at any window size.
        const glm::vec2 start{375.0f, 760.0f};
        engine::Input::InjectPointer(engine::PointerAction::Down,
                                     engine::Screen::CanvasToScreen(start));
        RunFrames(1, kDt);
        // Each event gets a frame of its own. A dx of -150 moves the finger by -30 a step, and it
        // lifts exactly at start + dx, so the distance measured is dx itself.
        for (int step = 1; step <= 5; ++step) {
            engine::Input::InjectPointer(
                engine::PointerAction::Move,
                engine::Screen::CanvasToScreen(start + glm::vec2(dx * step / 5.0f, 0.0f)));
            RunFrames(1, kDt);
        }
        engine::Input::InjectPointer(engine::PointerAction::Up,
                                     engine::Screen::CanvasToScreen(start + glm::vec2(dx, 0)));
        RunFrames(1, kDt);
    }
    // Press and release go into separate frames, so that the key is seen going down and is up
    // again for the next call.
    static void PressBack() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        RunFrames(1, kDt);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        RunFrames(1, kDt);
    }
    /// The bike and the bar as the garage shows them now.
    void Refresh() {
        // Needed after a test has written the profile itself, since that alone redraws nothing.
        // The half second lets the bar finish sliding in.
        garage->ChangeBikePage();
        RunSeconds(0.5);
    }
    // The level is the one being bought: a bike at level 0 pays the price of level 1.
    static std::int32_t EngineCost(Bike bike, int level) {
        return UserConfig::GetConfigBikeAccLevelUpCost(bike, level);
    }

    MainMiddleUIController* garage = nullptr;
    MainBottomUIController* bar = nullptr;
    PropertyDetailController* detail = nullptr;
    BikeViewTouchController* row = nullptr;
};

TEST_F(GarageSceneTest, ADragTurnsThePageOnlyPast150CanvasUnitsAtEveryWindowSize) {
    struct Case {
        int width, height;
        float dx;
        int bikeAfter;  // from Reitwagen
    };
    // A drag to the left (negative dx) brings in the next bike, one to the right wraps from bike 0
    // to bike 6. 150 exactly stays, 151 turns, and the wide windows must give the same answers as
    // the tall one.
    for (const Case c :
         {Case{450, 800, -150, 0}, Case{450, 800, -151, 1}, Case{450, 800, 151, 6},
          Case{450, 800, 120, 0}, Case{1280, 1024, -150, 0}, Case{1280, 1024, -151, 1},
          Case{1920, 1080, 151, 6}, Case{1920, 1080, -149, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " drag " +
                     std::to_string(c.dx));
        engine::Screen::SetSize(c.width, c.height);
        // The previous case may have left another bike in front and the row moved, so profile, row
        // and camera are all set back to the first bike before the drag.
        Profile().currentBikeType = Bike::Reitwagen;
        row->PageReset();
        row->CameraReset();
        garage->ChangeBikePage();
        RunFrames(2, kDt);
        Drag(c.dx);
        // This holds for a drag that was too short as well: the row then travels back to where it
        // was.
        EXPECT_TRUE(row->GetIsPage()) << "the row moves after the finger lifts";
        RunSeconds(0.35);  // a move takes 0.3 s
        EXPECT_FALSE(row->GetIsTouch());
        EXPECT_FALSE(row->GetIsPage());
        EXPECT_EQ(Current(), c.bikeAfter);
        // Paging left from bike 0 carries bike 6 to -4, so the row has to move to +4 to bring it
        // before the camera; bike 1 at 4 needs the row at -4.
        const float expectedX = c.bikeAfter == 0 ? 0.0f : (c.bikeAfter == 1 ? -4.0f : 4.0f);
        EXPECT_NEAR(RowX(), expectedX, 1e-4f);
        const auto front = row->bikes[static_cast<size_t>(c.bikeAfter)]->transform()->position();
        EXPECT_NEAR(front.x, 0.0f, 1e-4f) << "the bike in front stands before the camera";
    }
}

TEST_F(GarageSceneTest, BothNeighboursStandBesideTheBikeInFrontBeforeAnyPageTurn) {
    // Bikes 0 and 6 are the ends of the row, where one neighbour has to be brought round from the
    // other end. Bike 3 is the plain case with both already in place.
    for (const int current : {0, 3, 6}) {
        SCOPED_TRACE("bike in front " + std::to_string(current));
        // The bike in the profile is changed before CameraReset, so that the row is set up around
        // the new bike and not the one of the previous round.
        row->PageReset();
        Profile().currentBikeType = static_cast<Bike>(current);
        row->CameraReset();
        const auto x = [&](int bike) {
            return row->bikes[static_cast<size_t>(bike)]->transform()->position().x;
        };
        EXPECT_NEAR(x(current), 0.0f, 1e-4f);
        // Adding 6 is one step back without a negative remainder: for bike 0 it gives bike 6.
        EXPECT_NEAR(x((current + 6) % 7), -4.0f, 1e-4f) << "the one on the left";
        EXPECT_NEAR(x((current + 1) % 7), 4.0f, 1e-4f) << "the one on the right";
    }
}

TEST_F(GarageSceneTest, TheRowFollowsTheFingerAndIgnoresInputWhileItMoves) {
    // the finger's world x at the row's depth: the row moves with it while the finger is down
    const glm::vec2 start{375.0f, 760.0f};
    engine::Input::InjectPointer(engine::PointerAction::Down,
                                 engine::Screen::CanvasToScreen(start));
    RunFrames(1, kDt);
    engine::Input::InjectPointer(engine::PointerAction::Move,
                                 engine::Screen::CanvasToScreen(start + glm::vec2(-100, 0)));
    RunFrames(1, kDt);
    // 100 of the 750 canvas units across, where the row stands about 3.5 units wide
    EXPECT_NEAR(RowX(), -0.46f, 0.03f);
    // The two states are separate: touch while the finger holds the row, page while the row moves
    // by itself. Here only the first may be set.
    EXPECT_TRUE(row->GetIsTouch());
    EXPECT_FALSE(row->GetIsPage());
    // an arrow during a drag does nothing (called: a scripted press would lift this finger)
    garage->OnClickRightArrow();
    EXPECT_EQ(Current(), 0);
    engine::Input::InjectPointer(engine::PointerAction::Up,
                                 engine::Screen::CanvasToScreen(start + glm::vec2(-100, 0)));
    // The drag was 100 units, under the 150 needed, so the row returns to 0 within its 0.3 s move.
    RunSeconds(0.4);
    EXPECT_NEAR(RowX(), 0.0f, 1e-4f) << "snapped back";

    // an arrow pages at once; a second arrow and a drag during the movement are ignored
    Press("MainMiddleUIController.rightArrowButton");
    // The profile changes with the press, before the row has arrived, so the checks below can tell
    // a second page turn at once.
    EXPECT_EQ(Current(), 1);
    // These presses and the drag must come while the 0.3 s move is still running, so no longer
    // wait belongs between them. The buttons still take the presses; it is the garage that ignores
    // them.
    Press("MainMiddleUIController.rightArrowButton");
    Press("MainMiddleUIController.leftArrowButton");
    Drag(-300);
    EXPECT_EQ(Current(), 1);
    RunSeconds(0.4);
    // One page and no more: a second page right would leave the row at -8, a page back at 0.
    EXPECT_NEAR(RowX(), -4.0f, 1e-4f);
    Press("MainMiddleUIController.leftArrowButton");
    RunSeconds(0.4);
    EXPECT_EQ(Current(), 0);
    EXPECT_NEAR(RowX(), 0.0f, 1e-4f);
    EXPECT_EQ(garage->bikeNameText->key, "Bike_Name1");
}

TEST_F(GarageSceneTest, TheStarsUnlockAtTheThresholdWithoutBeingSpent) {
    // Read from the catalogue, so that the test still holds when the threshold is changed there.
    const std::int32_t need = UserConfig::GetConfigBikeUnlockStar(Bike::Magnum);
    struct Case {
        std::int32_t star;
        bool buy;   // the buy button (else the lock)
        bool hint;  // the marker, seen from Reitwagen, on the right arrow
    };
    // The two rules differ by one star: with exactly the number needed the bike can be bought but
    // no marker points at it, and with one more both hold. The refused case must come first,
    // because it expects an empty save and the later ones write one.
    for (const Case c :
         {Case{need - 1, false, false}, Case{need, true, false}, Case{need + 1, true, true}}) {
        SCOPED_TRACE("stars " + std::to_string(c.star));
        Profile().star = c.star;
        // Set anew for each case, since the case before may have unlocked Magnum.
        Profile().bikeUnlock = {true, false, false, false, false, false, false};
        Profile().currentBikeType = Bike::Reitwagen;
        Refresh();
        EXPECT_EQ(Shown(garage->unlockAvaliableImage), c.hint);
        if (c.hint) {
            // The marker is moved under the arrow that leads to the bike, here the right one as
            // Magnum is next to Reitwagen. Its position below is relative to that arrow.
            EXPECT_EQ(garage->unlockAvaliableImage->transform()->parent(),
                      garage->rightArrowButton->transform());
            EXPECT_EQ(garage->unlockAvaliableImage->anchoredPosition, glm::vec2(11, 33));
        }
        // Now the same stars are looked at with the locked bike itself in front.
        Profile().currentBikeType = Bike::Magnum;
        Refresh();
        EXPECT_EQ(Shown(garage->buyButton), c.buy);
        EXPECT_EQ(Shown(garage->lockButton), !c.buy);
        EXPECT_FALSE(Shown(garage->playButton));
        EXPECT_TRUE(Shown(garage->upgradeUnlockPanel)) << "the bar is covered for a locked bike";
        EXPECT_FALSE(MainMenuUIController::Instance()->playButton->interactable)
            << "a locked bike is not ridden";
        EXPECT_EQ(garage->upgradeUnlockPanelText->GetComponent<engine::Text>()->text,
                  "Collect " + std::to_string(need) + " stars to unlock this bike.");
        if (c.buy) {
            EXPECT_EQ(garage->bikeUnlockStarText->text, std::to_string(need));
        }
        // the press where the button is; without enough stars nothing changes either way
        garage->UnlockCurrentBike();
        RunFrames(2, kDt);
        EXPECT_EQ(Profile().bikeUnlock[1], c.buy);
        // The stars are a threshold and not a price, so the count is the same after a successful
        // unlock.
        EXPECT_EQ(Profile().star, c.star);
        EXPECT_EQ(Shown(garage->playButton), c.buy);
        EXPECT_EQ(Shown(garage->upgradeUnlockPanel), !c.buy);
        EXPECT_EQ(MainMenuUIController::Instance()->playButton->interactable, c.buy);
        // Read from the stored preferences and not from the profile in memory, to show whether the
        // unlock would survive a restart.
        const std::string stored = engine::PlayerPrefs::GetString(UserData::gameDataKey);
        if (c.buy) {
            ASSERT_FALSE(stored.empty()) << "an unlock is saved at once";
            EXPECT_TRUE(UserData::FromStoredText(stored)->bikeUnlock[1]);
        } else {
            EXPECT_TRUE(stored.empty()) << "a refused unlock saves nothing";
        }
    }
}

TEST_F(GarageSceneTest, TheBarShowsTheBikeInFrontsLevelsAndPrices) {
    Profile().gold = 0;
    Profile().bikeUnlock = {true, true, false, false, false, false, false};
    // Only Magnum has an engine level, so the bar must change when the page turns from Reitwagen
    // at 0 to Magnum at 3.
    Profile().bikeEngineLevel = {0, 3, 0, 0, 0, 0, 0};
    Profile().currentBikeType = Bike::Reitwagen;
    Refresh();
    EXPECT_EQ(bar->engineLevelText->text, "LV0");
    for (const engine::GameObject* pip : bar->engineState) {
        EXPECT_FALSE(Shown(pip));
    }
    EXPECT_EQ(bar->enginePrice[1]->text, std::to_string(EngineCost(Bike::Reitwagen, 1)));
    EXPECT_EQ(bar->goldPrice[1]->text,
              std::to_string(UserConfig::GetConfigBikeExtraGoldLevelUpCost(Bike::Reitwagen, 1)));
    // Of the three parts of engineBuyInfo one shows at a time in these tests: 0 when the gold is
    // enough, 1 at the maximum, 2 when it is not enough.
    EXPECT_TRUE(Shown(bar->engineBuyInfo[2])) << "no gold: not enough";

    Press("MainMiddleUIController.rightArrowButton");
    RunSeconds(0.5);
    EXPECT_EQ(bar->engineLevelText->text, "LV3");
    // Magnum is at level 3, so the price is that of level 4.
    EXPECT_EQ(bar->enginePrice[1]->text, std::to_string(EngineCost(Bike::Magnum, 4)));
    for (size_t i = 0; i < 5; ++i) {
        // Level 3 lights the first three of the five marks, 0 to 2.
        EXPECT_EQ(Shown(bar->engineState[i]), i < 3) << i;
    }
    EXPECT_NEAR(bar->bikeComponentContent->anchoredPosition.x, 0.0f, 1e-3f) << "slid back in";
}

TEST_F(GarageSceneTest, BuyingFromTheBarTakesExactlyThePriceAndStopsAtTheMaximum) {
    const std::int32_t price = EngineCost(Bike::Reitwagen, 1);
    Profile().currentBikeType = Bike::Reitwagen;
    Profile().gold = price - 1;
    Refresh();
    EXPECT_TRUE(Shown(bar->engineBuyInfo[2]));
    // With too little gold the buy button is hidden, so the press is refused as Inactive before
    // any purchase is tried.
    Press("MainBottomUIController.engineBuyButton", ControlPress::Result::Inactive);
    EXPECT_EQ(Profile().bikeEngineLevel[0], 0);

    Profile().gold = price;
    // The gold was written straight into the profile, so the bar must be redrawn or the buy button
    // would stay hidden.
    bar->PrintUpgradeData();
    EXPECT_TRUE(Shown(bar->engineBuyInfo[0]));
    Press("MainBottomUIController.engineBuyButton");
    // Gold equal to the price must be enough and leave exactly nothing.
    EXPECT_EQ(Profile().gold, 0);
    EXPECT_EQ(Profile().bikeEngineLevel[0], 1);
    EXPECT_EQ(bar->engineLevelText->text, "LV1");
    // Decoding the stored text shows that the purchase was saved and not just made in memory.
    EXPECT_EQ(UserData::FromStoredText(engine::PlayerPrefs::GetString(UserData::gameDataKey))
                  ->bikeEngineLevel[0],
              1);

    Profile().gold = 1000000;
    bar->PrintUpgradeData();
    // Four presses take the engine from level 1 to 5, and the bar has to offer the next level
    // after each without a call to PrintUpgradeData.
    for (int level = 2; level <= 5; ++level) {
        Press("MainBottomUIController.engineBuyButton");
    }
    EXPECT_EQ(Profile().bikeEngineLevel[0], 5);
    EXPECT_TRUE(Shown(bar->engineBuyInfo[1]));
    EXPECT_FALSE(Shown(bar->engineBuyInfo[0]));
    EXPECT_FALSE(Shown(bar->engineBuyInfo[2]));
    const std::int32_t gold = Profile().gold;
    Press("MainBottomUIController.engineBuyButton", ControlPress::Result::Inactive);
    // The call goes round the hidden button, so it is BuyFromBar itself that has to refuse at the
    // maximum and leave the gold alone.
    bar->BuyFromBar("engine");  // even when called directly
    EXPECT_EQ(Profile().bikeEngineLevel[0], 5);
    EXPECT_EQ(Profile().gold, gold);
}

TEST_F(GarageSceneTest, TheDetailPanelUpgradesInPlaceUntilItShowsOnlyTheMaximum) {
    Profile().currentBikeType = Bike::Reitwagen;
    const std::int32_t first = UserConfig::GetConfigBikeExtraGoldLevelUpCost(Bike::Reitwagen, 1);
    Profile().gold = first - 1;
    Refresh();
    // The panel opens with a movement, hence the wait before it is checked.
    Press("MainBottomUIController.goldDetailButton");
    RunSeconds(0.4);
    ASSERT_TRUE(detail->IsOpen());
    EXPECT_EQ(detail->propertyTitleText->text, "Extra Gold");
    EXPECT_TRUE(Shown(detail->notEnoughMoney));
    EXPECT_FALSE(Shown(detail->enoughMoney));
    EXPECT_EQ(detail->notEnoughPriceText->text, std::to_string(first));
    EXPECT_EQ(detail->propertyCurrentScriptText->text.front(), '+') << "extra gold carries a +";
    // Unlike the buy button of the bar, this one can still be pressed when the gold is short; the
    // press is taken and must change nothing.
    Press("PropertyDetailController.upgradeButton");
    EXPECT_EQ(Profile().bikeExtraGoldLevel[0], 0) << "one gold short: nothing";
    EXPECT_EQ(Profile().gold, first - 1);

    Profile().gold = 1000000;
    // The panel is filled in again for the new gold, as it still shows the state from before.
    detail->PropertyUpgradeInfo("extraGold");
    EXPECT_TRUE(Shown(detail->enoughMoney));
    for (int level = 1; level <= 5; ++level) {
        Press("PropertyDetailController.upgradeButton");
        EXPECT_EQ(Profile().bikeExtraGoldLevel[0], level);
        // A purchase in the panel has to redraw the bar behind it as well, which would otherwise
        // show the old level.
        EXPECT_EQ(bar->goldLevelText->text, "LV" + std::to_string(level)) << "the bar follows";
    }
    EXPECT_TRUE(detail->IsOpen()) << "the panel stays open";
    EXPECT_TRUE(Shown(detail->upgradeMax));
    EXPECT_TRUE(Shown(detail->propertyMaxScriptText));
    for (const engine::Component* c :
         {static_cast<const engine::Component*>(detail->propertyCurrentScriptText),
          static_cast<const engine::Component*>(detail->propertyUpgradeScriptText)}) {
        EXPECT_FALSE(Shown(c));
    }
    EXPECT_FALSE(Shown(detail->arrow));
    EXPECT_FALSE(Shown(detail->enoughMoney));
    EXPECT_FALSE(Shown(detail->notEnoughMoney));
    // At the maximum the button stays but takes no more presses, so the check below calls
    // UpgradeProperty directly to reach the refusal inside it.
    EXPECT_FALSE(detail->upgradeButton->interactable);
    EXPECT_EQ(
        detail->propertyMaxScriptText->text,
        BikeProperty::ValueText(UserConfig::GetConfigBikeExtraGold(Bike::Reitwagen, 5), true));
    const std::int32_t gold = Profile().gold;
    detail->UpgradeProperty();
    EXPECT_EQ(Profile().bikeExtraGoldLevel[0], 5);
    EXPECT_EQ(Profile().gold, gold);

    PressBack();
    EXPECT_FALSE(detail->IsOpen()) << "the back key closes the panel";
}

TEST_F(GarageSceneTest, TheGarageClearsTheRideLeftInTheSharedBikeMaterials) {
    std::vector<engine::Material*> materials;
    // These are the materials shared between scenes, so values a ride writes into them are still
    // there when the garage loads. Those with "Garage" in their name are left out. One used by
    // several renderers is listed more than once, which does no harm.
    for (const engine::GameObject* bike : row->bikes) {
        for (engine::Renderer* r : bike->GetComponentsInChildren<engine::Renderer>(true)) {
            for (engine::Material* m : r->sharedMaterials) {
                if (m != nullptr && m->name.find("Garage") == std::string::npos) {
                    materials.push_back(m);
                }
            }
        }
    }
    ASSERT_FALSE(materials.empty());
    // Values that differ from the cleared state, so that the checks after the load cannot pass by
    // themselves.
    for (engine::Material* m : materials) {  // as a ride leaves them
        m->SetFloat("_QOffset", 12.0f);
        m->SetFloat("_yOffset", -3.0f);
        m->SetColor("_Color", engine::Color{0.4f, 0.9f, 1.0f, 1.0f});
    }
    LoadMenu();
    for (const engine::Material* m : materials) {
        EXPECT_EQ(m->GetFloat("_QOffset"), 0.0f) << m->name;
        EXPECT_EQ(m->GetFloat("_yOffset"), 0.0f) << m->name;
        const engine::Color c = m->GetColor("_Color");
        // The three colour channels must add up to 0, which is black; alpha is not checked.
        EXPECT_EQ(c.r + c.g + c.b, 0.0f) << m->name;
    }
}

TEST_F(GarageSceneTest, TheMoreGamesPageIsAskedForOnceALaunchAndNeverAtTheVeryFirstMenu) {
    // SetUp showed the very first menu of the installation: it only took note
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsMoreGame", 0), 1);
    VondrelManager* root = VondrelManager::Instance();
    ASSERT_NE(root, nullptr);

    // The flag stands for a request still open in this launch. Loading the menu uses it up,
    // provided that IsMoreGame was already stored by an earlier menu.
    root->isMoreGameShow = true;  // as the app root sets it on a later launch
    LoadMenu();
    EXPECT_FALSE(root->isMoreGameShow) << "the first menu of the launch asked for the page";

    LoadMenu();  // back from a ride: not again
    // Nothing sets the flag again between the two loads, so a second menu in the same launch must
    // leave it false.
    EXPECT_FALSE(root->isMoreGameShow);

    // Without the key the installation looks new again. The menu then stores the key but leaves
    // the request open, so the flag stays true.
    engine::PlayerPrefs::DeleteKey("IsMoreGame");
    root->isMoreGameShow = true;
    LoadMenu();
    EXPECT_TRUE(root->isMoreGameShow) << "no page before the installation's first menu was seen";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsMoreGame", 0), 1);
}

}  // namespace
