/*
 * Describes the upgradable properties as a table of member and function pointers and turns one of
 * them into display data. Find picks a row by name, LevelOf reaches its level in a profile, and
 * BarFor and DetailFor call the row's getters for values and prices. A new property therefore
 * needs a row in the table and no new branch, unless its text is written differently.
 */
#include "menu/BikeProperty.h"

#include <cstdio>

const std::array<BikeProperty::Info, 4>& BikeProperty::All() {
    static const std::array<Info, 4> properties = {{
        {"extraGold", "Upgrade_Gold", &UserData::bikeExtraGoldLevel,
         &UserConfig::GetConfigBikeExtraGold, &UserConfig::GetConfigBikeExtraGoldLevelUpCost},
        {"engine", "Upgrade_Engine", &UserData::bikeEngineLevel, &UserConfig::GetConfigBikeAcc,
         &UserConfig::GetConfigBikeAccLevelUpCost},
        {"handling", "Upgrade_Steering", &UserData::bikeHandlingLevel,
         &UserConfig::GetConfigBikeHandling, &UserConfig::GetConfigBikeHandlingLevelUpCost},
        {"boost", "Upgrade_Turbo", &UserData::bikeBoostLevel, &UserConfig::GetConfigBikeBoost,
         &UserConfig::GetConfigBikeBoostLevelUpCost},
    }};
    return properties;
}

const BikeProperty::Info* BikeProperty::Find(std::string_view name) {
    for (const Info& property : All()) {
        if (name == property.name) {
            return &property;
        }
    }
    return nullptr;
}

// Returns a reference into the profile, so assigning to the result changes the stored level. The
// bike is used as an index without a range check.
std::int32_t& BikeProperty::LevelOf(UserData& profile, const Info& property, BikeType bike) {
    return (profile.*property.levels)[static_cast<size_t>(bike)];
}

BikeProperty::Bar BikeProperty::BarFor(const Info& property, BikeType bike, int level,
                                       std::int32_t gold) {
    Bar bar;
    bar.levelText = "LV" + std::to_string(level);
    bar.gaugeShown = level;
    // The price is looked up only below the maximum, as no next level exists there. With a price
    // of 300, 299 gold gives NotEnoughGold and 300 gives Affordable.
    if (level < UserConfig::maxLevel) {
        bar.price = property.levelUpCost(bike, level + 1);
        bar.state = gold < bar.price ? BarState::NotEnoughGold : BarState::Affordable;
    } else {
        bar.state = BarState::Maximum;
    }
    return bar;
}

BikeProperty::Detail BikeProperty::DetailFor(const Info& property, BikeType bike, int level,
                                             std::int32_t gold, std::int32_t keptCost) {
    // The string_view makes this compare the characters; two plain char pointers would compare
    // addresses.
    const bool withPlus = std::string_view(property.name) == "extraGold";
    Detail detail;
    detail.gaugeShown = level;
    detail.currentValue = ValueText(property.value(bike, level), withPlus);
    detail.atMaximum = level >= UserConfig::maxLevel;
    if (detail.atMaximum) {
        detail.levelUpCost = keptCost;
        detail.maxValue = detail.currentValue;
    } else {
        detail.levelUpCost = property.levelUpCost(bike, level + 1);
        detail.nextValue = ValueText(property.value(bike, level + 1), withPlus);
    }
    // At the maximum this compares with keptCost, so read it together with atMaximum.
    detail.enoughGold = gold >= detail.levelUpCost;
    return detail;
}

std::string BikeProperty::ValueText(float value, bool withPlus) {
    char text[32];
    // Seven digits hide the float's rounding error: 5.2f is stored as about 5.1999998 and still
    // prints as "5.2".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return withPlus ? std::string("+") + text : std::string(text);
}
