#pragma once
// The four upgradable properties of a bike (engine, handling, boost, extra gold)
// and what the upgrade bar and the detail panel show for one of them, as plain
// data: the level label, the gauge, the price and which state is on. Levels run
// from 0 to UserConfig::maxLevel; going from L to L + 1 costs the catalogue's
// levelUpCost of level L + 1, which exists only below the maximum.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/UserConfig.h"
#include "data/UserData.h"

struct BikeProperty {
    using BikeType = UserConfig::BikeType;

    /// The property's name ("engine"), its title key, its level array in the
    /// profile and its catalogue getters.
    struct Info {
        const char* name;
        const char* titleKey;
        UserData::ByBike<std::int32_t> UserData::*levels;
        float (*value)(BikeType, int);
        std::int32_t (*levelUpCost)(BikeType, int);
    };
    /// The four, in the order the bar refreshes them: extraGold, engine, handling, boost.
    static const std::array<Info, 4>& All();
    /// By name; nullptr for an unknown one.
    static const Info* Find(std::string_view name);
    static std::int32_t& LevelOf(UserData& profile, const Info& property, BikeType bike);

    /// The three state objects of a property on the bar, in their order.
    enum class BarState { Affordable = 0, Maximum = 1, NotEnoughGold = 2 };
    struct Bar {
        std::string levelText;  // "LV0" … "LV5"
        int gaugeShown = 0;     // gauge pictures 0 … gaugeShown − 1 are on
        BarState state = BarState::Maximum;
        std::int32_t price = 0;  // the next level's price; 0 at the maximum
    };
    static Bar BarFor(const Info& property, BikeType bike, int level, std::int32_t gold);

    struct Detail {
        std::string currentValue;  // the value now ("+" in front for extra gold)
        std::string nextValue;     // after the upgrade; empty at the maximum
        std::string maxValue;      // at the maximum only
        std::int32_t levelUpCost = 0;
        int gaugeShown = 0;
        bool atMaximum = false;
        bool enoughGold = false;
    };
    /// What the detail panel shows; keptCost is the price to keep at the
    /// maximum (the panel keeps the last one it showed; it is not used there).
    static Detail DetailFor(const Info& property, BikeType bike, int level, std::int32_t gold,
                            std::int32_t keptCost);

    /// A value as the panel writes it: the float's general text with up to 7
    /// significant digits ("5.2", "10"), after a "+" for extra gold.
    static std::string ValueText(float value, bool withPlus);
};
