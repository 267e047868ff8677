/*
 * Shows one upgradable property of the current bike and sells its next level. PropertyUpgradeInfo
 * looks the property up in BikeProperty, stores its name, level and price in the fields, and
 * switches the widgets to one of three states: affordable, too expensive or at maximum.
 * UpgradeProperty works from those stored fields, so PropertyUpgradeInfo must have run first.
 * After a purchase it refreshes the two menu bars and then calls PropertyUpgradeInfo again, which
 * makes the new level and price the basis of the next click.
 */
#include "menu/PropertyDetailController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationTextSetting.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/BikeProperty.h"
#include "menu/MainBottomUIController.h"
#include "menu/MainTopUIController.h"

VONDREL_REGISTER(PropertyDetailController) {
    cls.Base<PanelController>()
        .Field("closeButton", &PropertyDetailController::closeButton)
        .Field("upgradeButton", &PropertyDetailController::upgradeButton)
        .Field("starStat", &PropertyDetailController::starStat)
        .Field("propertyTitleText", &PropertyDetailController::propertyTitleText)
        .Field("propertyCurrentScriptText", &PropertyDetailController::propertyCurrentScriptText)
        .Field("propertyUpgradeScriptText", &PropertyDetailController::propertyUpgradeScriptText)
        .Field("propertyMaxScriptText", &PropertyDetailController::propertyMaxScriptText)
        .Field("enoughPriceText", &PropertyDetailController::enoughPriceText)
        .Field("notEnoughPriceText", &PropertyDetailController::notEnoughPriceText)
        .Field("enoughMoney", &PropertyDetailController::enoughMoney)
        .Field("notEnoughMoney", &PropertyDetailController::notEnoughMoney)
        .Field("upgradeMax", &PropertyDetailController::upgradeMax)
        .Field("arrow", &PropertyDetailController::arrow)
        .Field("propertyName", &PropertyDetailController::propertyName)
        .Field("level", &PropertyDetailController::level)
        .Field("levelUpCost", &PropertyDetailController::levelUpCost);
}

namespace {

void Show(engine::GameObject* object, bool on) {
    if (object != nullptr) {
        object->SetActive(on);
    }
}

// A text is hidden through its game object, so whatever else sits on that object goes with it.
void Show(engine::Text* label, bool on) {
    if (label != nullptr) {
        label->gameObject()->SetActive(on);
    }
}

void Write(engine::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->text = text;
    }
}

}  // namespace

void PropertyDetailController::OnEnable() {
    // The listeners may be added just once, otherwise a single click would try to buy two levels.
    // It also keeps CloseUI below from shutting the panel each time it is enabled to be shown.
    if (bound_) {
        return;
    }
    bound_ = true;
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { CloseUI(); });
    }
    if (upgradeButton != nullptr) {
        upgradeButton->onClick.AddListener([this] { UpgradeProperty(); });
    }
    CloseUI();  // the panel starts closed
}

void PropertyDetailController::PropertyUpgradeInfo(const std::string& property) {
    UserData* profile = UserData::Instance();
    const BikeProperty::Info* info = BikeProperty::Find(property);
    // An unknown property or a missing profile leaves both the fields and the widgets as they
    // were.
    if (profile == nullptr || info == nullptr) {
        return;
    }
    const auto bike = profile->currentBikeType;
    // UpgradeProperty passes propertyName itself in here; assigning a string to itself is
    // harmless.
    propertyName = property;
    level = BikeProperty::LevelOf(*profile, *info, bike);
    // The price of the last refresh goes in as an argument, and the returned price replaces it
    // right after.
    const BikeProperty::Detail detail =
        BikeProperty::DetailFor(*info, bike, level, profile->gold, levelUpCost);
    levelUpCost = detail.levelUpCost;

    if (propertyTitleText != nullptr) {
        if (auto* setting = propertyTitleText->GetComponent<LocalizationTextSetting>()) {
            setting->ChangeKey(info->titleKey);
        }
    }
    // The first gaugeShown pictures are lit and the rest hidden: with gaugeShown 3 and five
    // pictures, indexes 0 to 2 show and 3 and 4 do not.
    for (size_t i = 0; i < starStat.size(); ++i) {
        Show(starStat[i], static_cast<int>(i) < detail.gaugeShown);
    }
    const bool below = !detail.atMaximum;
    if (below) {
        Write(propertyCurrentScriptText, detail.currentValue);
        Write(propertyUpgradeScriptText, detail.nextValue);
        // Both price labels get the same number, because only the gold check below decides which
        // of the two blocks is visible.
        Write(enoughPriceText, std::to_string(levelUpCost));
        Write(notEnoughPriceText, std::to_string(levelUpCost));
    } else {
        Write(propertyMaxScriptText, detail.maxValue);
    }
    // Exactly one of these three blocks is on. At a price of 500, 500 gold shows enoughMoney and
    // 499 shows notEnoughMoney; at the maximum, upgradeMax shows whatever the gold.
    Show(enoughMoney, below && detail.enoughGold);
    Show(notEnoughMoney, below && !detail.enoughGold);
    Show(upgradeMax, !below);
    Show(propertyCurrentScriptText, below);
    Show(propertyUpgradeScriptText, below);
    Show(arrow, below);
    Show(propertyMaxScriptText, !below);
    if (upgradeButton != nullptr) {
        // The button stays clickable when the gold is short; UpgradeProperty then refuses the
        // purchase.
        upgradeButton->interactable = below;
    }
}

bool PropertyDetailController::IsEnoughGold() const {
    const UserData* profile = UserData::Instance();
    // Compares the gold held now with the price stored at the last refresh; having exactly the
    // price is enough. No profile counts as not enough.
    return profile != nullptr && profile->gold >= levelUpCost;
}

void PropertyDetailController::UpgradeProperty() {
    UserData* profile = UserData::Instance();
    const BikeProperty::Info* info = BikeProperty::Find(propertyName);
    // The level checked here is the one from the last refresh; the one in the profile is checked
    // separately below.
    if (profile == nullptr || info == nullptr || level > 4 || !IsEnoughGold()) {
        return;
    }
    // A reference into the profile, so the increment below raises the bike's real level and not a
    // copy.
    std::int32_t& stored = BikeProperty::LevelOf(*profile, *info, profile->currentBikeType);
    if (stored >= UserConfig::maxLevel) {
        return;  // a level past the catalogue's last would break every later lookup
    }
    // Price and level change together after all checks have passed, so a refused click costs
    // nothing.
    profile->gold -= levelUpCost;
    ++stored;
    engine::Debug::Log("PropertyDetailController: " + propertyName + " to LV" +
                       std::to_string(stored) + " for " + std::to_string(levelUpCost) + " gold");
    if (MainBottomUIController* bar = MainBottomUIController::Instance()) {
        bar->PrintUpgradeData();
    }
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainGoldText();
    }
    // Must follow the payment and the log line, since it overwrites level and levelUpCost with
    // those of the new level.
    PropertyUpgradeInfo(propertyName);
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_upgrade", 1.0f, false);
    UserData::SaveData(false, false);
}

// Serves the close button, the back key and the first enable alike. The back key handler is
// removed with the panel, so that key no longer acts on a closed panel.
void PropertyDetailController::CloseUI() {
    ClosePanel();
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &PropertyDetailController::BackButtonEvent));
}

void PropertyDetailController::BackButtonEvent() {
    CloseUI();
}
