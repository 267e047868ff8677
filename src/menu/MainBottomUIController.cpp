/*
 * Shows and sells the upgrades of the current bike. Rows ties each property name to its widgets,
 * so one set of methods serves all four properties. PrintUpgradeData works out every row afresh
 * from UserData through BikeProperty and keeps no copy of levels or gold here. A purchase runs
 * from BuyFromBar, which checks the state and raises the level, to UpgradeProperty, which takes
 * the gold, redraws and saves. The detail buttons hand the property name to
 * PropertyDetailController instead.
 */
#include "menu/MainBottomUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "menu/MainTopUIController.h"
#include "menu/PropertyDetailController.h"

VONDREL_REGISTER(MainBottomUIController) {
    cls.Field("engineLevelText", &MainBottomUIController::engineLevelText)
        .Field("engineState", &MainBottomUIController::engineState)
        .Field("engineBuyInfo", &MainBottomUIController::engineBuyInfo)
        .Field("enginePrice", &MainBottomUIController::enginePrice)
        .Field("engineBuyButton", &MainBottomUIController::engineBuyButton)
        .Field("engineDetailButton", &MainBottomUIController::engineDetailButton)
        .Field("handlingLevelText", &MainBottomUIController::handlingLevelText)
        .Field("handlingState", &MainBottomUIController::handlingState)
        .Field("handlingBuyInfo", &MainBottomUIController::handlingBuyInfo)
        .Field("handlingPrice", &MainBottomUIController::handlingPrice)
        .Field("handlingBuyButton", &MainBottomUIController::handlingBuyButton)
        .Field("handlingDetailButton", &MainBottomUIController::handlingDetailButton)
        .Field("boostLevelText", &MainBottomUIController::boostLevelText)
        .Field("boostState", &MainBottomUIController::boostState)
        .Field("boostBuyInfo", &MainBottomUIController::boostBuyInfo)
        .Field("boostPrice", &MainBottomUIController::boostPrice)
        .Field("boostBuyButton", &MainBottomUIController::boostBuyButton)
        .Field("boostDetailButton", &MainBottomUIController::boostDetailButton)
        .Field("goldLevelText", &MainBottomUIController::goldLevelText)
        .Field("goldState", &MainBottomUIController::goldState)
        .Field("goldBuyInfo", &MainBottomUIController::goldBuyInfo)
        .Field("goldPrice", &MainBottomUIController::goldPrice)
        .Field("goldBuyButton", &MainBottomUIController::goldBuyButton)
        .Field("goldDetailButton", &MainBottomUIController::goldDetailButton)
        .Field("bikeComponentContent", &MainBottomUIController::bikeComponentContent);
}

namespace {

void PlaySound(const char* path) {
    AudioManager::GetSharedInstance()->PlaySimpleSound(path, 1.0f, false);
}

}  // namespace

// The rows are built on each call and point at this object's own vectors, so they must not be kept
// longer than the object. The property strings are the keys given to BikeProperty::Find, and a
// misspelt one would leave its row without updates.
std::vector<MainBottomUIController::Row> MainBottomUIController::Rows() const {
    return {{"extraGold", goldLevelText, &goldState, &goldBuyInfo, &goldPrice, goldBuyButton,
             goldDetailButton},
            {"engine", engineLevelText, &engineState, &engineBuyInfo, &enginePrice, engineBuyButton,
             engineDetailButton},
            {"handling", handlingLevelText, &handlingState, &handlingBuyInfo, &handlingPrice,
             handlingBuyButton, handlingDetailButton},
            {"boost", boostLevelText, &boostState, &boostBuyInfo, &boostPrice, boostBuyButton,
             boostDetailButton}};
}

void MainBottomUIController::OnEnable() {
    // The first enable does all the wiring; later ones return here, so they do not redraw the bar
    // either. Whoever changes the bike, the gold or a level has to call PrintUpgradeData.
    if (bound_) {
        return;
    }
    bound_ = true;
    PrintUpgradeData();
    for (const Row& row : Rows()) {
        // The listeners outlive the row, so they capture their own copy of the name and not the
        // row itself.
        const std::string property = row.property;
        if (row.buyButton != nullptr) {
            row.buyButton->onClick.AddListener([this, property] { BuyFromBar(property); });
        }
        if (row.detailButton != nullptr) {
            row.detailButton->onClick.AddListener([this, property] { OpenDetail(property); });
        }
    }
}

void MainBottomUIController::PrintUpgradeData() {
    for (const Row& row : Rows()) {
        CheckPropertyUpgradeData(row.property, row.levelText, *row.state, *row.buyInfo, *row.price);
    }
}

void MainBottomUIController::CheckPropertyUpgradeData(
    const std::string& property, engine::Text* levelText,
    const std::vector<engine::GameObject*>& starStateArray,
    const std::vector<engine::GameObject*>& buyInfoArray,
    const std::vector<engine::Text*>& priceArray) {
    UserData* profile = UserData::Instance();
    const BikeProperty::Info* info = BikeProperty::Find(property);
    // With no profile or an unknown property the widgets keep what they last showed.
    if (profile == nullptr || info == nullptr) {
        return;
    }
    const auto bike = profile->currentBikeType;
    // One Bar holds the level text, gauge, price and state, so everything drawn below agrees on
    // the same level and gold.
    const BikeProperty::Bar bar = BikeProperty::BarFor(
        *info, bike, BikeProperty::LevelOf(*profile, *info, bike), profile->gold);
    if (levelText != nullptr) {
        levelText->text = bar.levelText;
    }
    // The gauge lights from the first picture up: with gaugeShown at 3, pictures 0, 1 and 2 are on
    // and the others off.
    for (size_t i = 0; i < starStateArray.size(); ++i) {
        if (starStateArray[i] != nullptr) {
            starStateArray[i]->SetActive(static_cast<int>(i) < bar.gaugeShown);
        }
    }
    // All states go off first, so that at most one is visible afterwards, whichever was shown
    // before.
    for (engine::GameObject* state : buyInfoArray) {
        if (state != nullptr) {
            state->SetActive(false);
        }
    }
    // There is no next price at the maximum, so the labels are left as they are. Otherwise the
    // price goes into each label, whichever state is about to be shown.
    if (bar.state != BikeProperty::BarState::Maximum) {
        for (engine::Text* price : priceArray) {
            if (price != nullptr) {
                price->text = std::to_string(bar.price);
            }
        }
    }
    // The enum value is the index into buyInfoArray, so the objects in the scene must stand in the
    // order of BarState. If the array is too short or the entry is null, no state is shown.
    const auto shown = static_cast<size_t>(bar.state);
    if (shown < buyInfoArray.size() && buyInfoArray[shown] != nullptr) {
        buyInfoArray[shown]->SetActive(true);
    }
}

// Takes the gold without checking it, so the caller must have found the price affordable. The
// level must already be raised, because the redraw and the save below both read it from the
// profile. With 500 gold and a cost of 120, 380 remain, and the other rows are then judged against
// 380 too.
void MainBottomUIController::UpgradeProperty(int /*level*/, int levelUpCost) {
    UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return;
    }
    profile->gold -= levelUpCost;
    PrintUpgradeData();
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainGoldText();
    }
    // Saving comes last, so the stored profile holds the new level and the reduced gold together.
    UserData::SaveData(false, false);
}

void MainBottomUIController::BuyFromBar(const std::string& property) {
    UserData* profile = UserData::Instance();
    const BikeProperty::Info* info = BikeProperty::Find(property);
    if (profile == nullptr || info == nullptr) {
        return;
    }
    const auto bike = profile->currentBikeType;
    // This is a reference into the profile, so the increment below changes the bike's stored
    // level; a copy would lose the upgrade.
    std::int32_t& level = BikeProperty::LevelOf(*profile, *info, bike);
    const BikeProperty::Bar bar = BikeProperty::BarFor(*info, bike, level, profile->gold);
    // The state is worked out again from the gold and level at the moment of the press, not taken
    // from what the bar shows. At the maximum or with too little gold nothing changes and no sound
    // plays.
    if (bar.state != BikeProperty::BarState::Affordable) {
        return;
    }
    ++level;
    engine::Debug::Log("MainBottomUIController: " + property + " to LV" + std::to_string(level) +
                       " for " + std::to_string(bar.price) + " gold");
    // bar was computed before the increment, so its price is still the one for the step just
    // bought.
    UpgradeProperty(level, bar.price);
    PlaySound("Sounds/UI/sfx_upgrade");
}

void MainBottomUIController::OpenDetail(const std::string& property) {
    PropertyDetailController* detail = PropertyDetailController::Instance();
    if (detail == nullptr) {
        return;
    }
    detail->SetOnPanel(true);
    // The back button now goes to the detail panel's own handler, so that a back press reaches the
    // panel in front.
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(detail, &PropertyDetailController::BackButtonEvent));
    detail->PropertyUpgradeInfo(property);
    PlaySound("Sounds/UI/sfx_button");
}

void MainBottomUIController::ComponentnContentAnimation() {
    if (bikeComponentContent == nullptr) {
        return;
    }
    // a whole canvas width to the left, so the bar comes in from off screen at every window size
    const float canvasWidth =
        static_cast<float>(engine::Screen::width()) / engine::Screen::canvasScale();
    // A slide still running is stopped first, or two tweens would both write x. The width is in
    // canvas units: 1920 pixels at a canvas scale of 1.5 give 1280, so content resting at 0 starts
    // from -1280.
    engine::Tweens::Kill(bikeComponentContent);
    bikeComponentContent->anchoredPosition =
        glm::vec2(bikeComponentContent->anchoredPosition.x - canvasWidth, 0.0f);
    engine::UiTweens::AnchorPosX(bikeComponentContent, 0.0f, slideInTime)
        .SetEase(engine::Ease::OutQuad);
}
