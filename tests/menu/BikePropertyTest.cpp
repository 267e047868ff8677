// What the upgrade bar and the detail panel show for a property at a level,
// from a small made-up catalogue whose numbers say where they came from.

#include "menu/BikeProperty.h"

#include <gtest/gtest.h>

namespace {

using Bike = UserConfig::BikeType;
using State = BikeProperty::BarState;

// The catalogue lives in static members of UserConfig, so the fixture copies the four tables,
// overwrites them for the test and puts them back afterwards. Tests that run later in the same
// process would otherwise read the made-up numbers.
class BikePropertyTest : public ::testing::Test {
protected:
    // status: 10 × table + level (+ a tenth per bike); price of level L: 100 × L + bike
    void SetUp() override {
        // The order here must match the indices in TearDown: engine, handling, boost, extra gold.
        saved_ = {UserConfig::bikeAccConfig, UserConfig::bikeHandlingConfig,
                  UserConfig::bikeBoostConfig, UserConfig::bikeExtraGoldConfig};
        // The place in this list sets the tens of a value: engine 10, handling 20, boost 30, extra
        // gold 40. A value read from the wrong table is therefore off by at least ten.
        std::vector<UserConfig::StatLevels>* tables[] = {
            &UserConfig::bikeAccConfig, &UserConfig::bikeHandlingConfig,
            &UserConfig::bikeBoostConfig, &UserConfig::bikeExtraGoldConfig};
        for (int t = 0; t < 4; ++t) {
            // One entry per bike has to exist before the loop below writes by index.
            tables[t]->assign(UserConfig::bikeCount, {});
            for (int b = 0; b < UserConfig::bikeCount; ++b) {
                for (int level = 0; level <= UserConfig::maxLevel; ++level) {
                    auto& stat = (*tables[t])[static_cast<size_t>(b)][static_cast<size_t>(level)];
                    // Handling (t = 1) of bike 1 at level 2 is 20 + 2 + 0.1 = 22.1.
                    stat.status = 10.0f * static_cast<float>(t + 1) + static_cast<float>(level) +
                                  0.1f * static_cast<float>(b);
                    // The price belongs to the level being bought, so level 0 has none. It is the
                    // same in all four tables: a price tells the level and the bike, not the
                    // table.
                    stat.levelUpCost = level == 0 ? 0 : 100 * level + b;
                }
            }
        }
    }
    void TearDown() override {
        UserConfig::bikeAccConfig = saved_[0];
        UserConfig::bikeHandlingConfig = saved_[1];
        UserConfig::bikeBoostConfig = saved_[2];
        UserConfig::bikeExtraGoldConfig = saved_[3];
    }
    static const BikeProperty::Info& Property(const char* name) {
        const BikeProperty::Info* info = BikeProperty::Find(name);
        EXPECT_NE(info, nullptr) << name;
        return *info;
    }

private:
    std::array<std::vector<UserConfig::StatLevels>, 4> saved_;
};

TEST_F(BikePropertyTest, TheBarShowsLevelGaugeAndTheNextLevelsPriceOrTheMaximum) {
    struct Case {
        const char* property;
        Bike bike;
        int level;
        std::int32_t gold;
        const char* levelText;
        State state;
        std::int32_t price;
    };
    // The price shown is that of the next level: Magnum at level 3 pays 4 × 100 + 1 = 401. Gold
    // equal to the price is enough. At level 5 there is no next level, so the price is 0 and the
    // state is Maximum whatever the gold.
    for (const Case c : {
             Case{"engine", Bike::Reitwagen, 0, 0, "LV0", State::NotEnoughGold, 100},
             Case{"engine", Bike::Reitwagen, 0, 100, "LV0", State::Affordable, 100},  // exactly
             Case{"engine", Bike::Reitwagen, 0, 99, "LV0", State::NotEnoughGold, 100},
             Case{"handling", Bike::Magnum, 3, 401, "LV3", State::Affordable, 401},
             Case{"boost", Bike::HoverStar9, 4, 506, "LV4", State::Affordable, 506},
             Case{"extraGold", Bike::HoverStar9, 4, 505, "LV4", State::NotEnoughGold, 506},
             Case{"extraGold", Bike::Reitwagen, 5, 0, "LV5", State::Maximum, 0},
             Case{"engine", Bike::BlackStorm, 5, 999999, "LV5", State::Maximum, 0},
         }) {
        SCOPED_TRACE(std::string(c.property) + " LV" + std::to_string(c.level));
        const BikeProperty::Bar bar =
            BikeProperty::BarFor(Property(c.property), c.bike, c.level, c.gold);
        EXPECT_EQ(bar.levelText, c.levelText);
        EXPECT_EQ(bar.gaugeShown, c.level);
        EXPECT_EQ(bar.state, c.state);
        EXPECT_EQ(bar.price, c.price);
    }
}

TEST_F(BikePropertyTest, TheDetailShowsNowAndNextBelowTheMaximumAndOnlyTheMaximumThere) {
    struct Case {
        const char* property;
        Bike bike;
        int level;
        std::int32_t gold;
        const char* now;
        const char* next;
        const char* max;
        std::int32_t cost;
        bool enough;
    };
    // GreenMonster's boost at level 4 is 30 + 4 + 0.2 = 34.2, and its next price is 5 × 100 + 2 =
    // 502. Of these properties extra gold carries a plus sign, in the maximum text too.
    for (const Case c : {
             Case{"engine", Bike::Reitwagen, 0, 100, "10", "11", "", 100, true},
             Case{"engine", Bike::Reitwagen, 0, 99, "10", "11", "", 100, false},
             Case{"handling", Bike::Magnum, 2, 0, "22.1", "23.1", "", 301, false},
             Case{"boost", Bike::GreenMonster, 4, 600, "34.2", "35.2", "", 502, true},
             Case{"extraGold", Bike::Reitwagen, 1, 200, "+41", "+42", "", 200, true},
             // at the maximum the price of the last refresh stays (here 777) and is not used
             Case{"extraGold", Bike::Magnum, 5, 0, "+45.1", "", "+45.1", 777, false},
             Case{"engine", Bike::Reitwagen, 5, 5000, "15", "", "15", 777, true},
         }) {
        SCOPED_TRACE(std::string(c.property) + " LV" + std::to_string(c.level));
        // The last argument is the price the panel already holds. Below the maximum it is
        // replaced; at the maximum it comes back unchanged and the flag still follows it, so 5000
        // gold against 777 is enough and 0 is not.
        const BikeProperty::Detail d =
            BikeProperty::DetailFor(Property(c.property), c.bike, c.level, c.gold, 777);
        EXPECT_EQ(d.currentValue, c.now);
        EXPECT_EQ(d.nextValue, c.next);
        EXPECT_EQ(d.maxValue, c.max);
        EXPECT_EQ(d.levelUpCost, c.cost);
        EXPECT_EQ(d.enoughGold, c.enough);
        EXPECT_EQ(d.atMaximum, c.level == 5);
        EXPECT_EQ(d.gaugeShown, c.level);
    }
}

TEST_F(BikePropertyTest, ValuesAreTheFloatsGeneralTextWithSevenDigits) {
    struct Case {
        float value;
        bool plus;
        const char* text;
    };
    // Seven significant digits hide the rounding of a float: 5.2f is slightly less than 5.2 and
    // still reads "5.2". Trailing zeros are dropped, and zero takes the plus sign as well.
    for (const Case c :
         {Case{5.2f, false, "5.2"}, Case{10.0f, false, "10"}, Case{0.1f, false, "0.1"},
          Case{1234567.0f, false, "1234567"}, Case{0.0f, true, "+0"}, Case{2.5f, true, "+2.5"},
          Case{1.0f / 3.0f, false, "0.3333333"}}) {
        EXPECT_EQ(BikeProperty::ValueText(c.value, c.plus), c.text);
    }
}

TEST_F(BikePropertyTest, TheFourPropertiesReachTheirOwnLevelArrays) {
    UserData profile;
    struct Case {
        const char* property;
        // A pointer to member, so that each case names the profile array its property must reach.
        UserData::ByBike<std::int32_t> UserData::*levels;
        const char* title;
    };
    for (const Case c : {Case{"engine", &UserData::bikeEngineLevel, "Upgrade_Engine"},
                         Case{"handling", &UserData::bikeHandlingLevel, "Upgrade_Steering"},
                         Case{"boost", &UserData::bikeBoostLevel, "Upgrade_Turbo"},
                         Case{"extraGold", &UserData::bikeExtraGoldLevel, "Upgrade_Gold"}}) {
        // LevelOf gives a reference into the profile: the 4 is written through it and read back
        // through the member named in the case.
        BikeProperty::LevelOf(profile, Property(c.property), Bike::LightMagic) = 4;
        EXPECT_EQ((profile.*c.levels)[static_cast<size_t>(Bike::LightMagic)], 4) << c.property;
        EXPECT_STREQ(Property(c.property).titleKey, c.title);
    }
    // The title key says Turbo but the property is called boost, and a name that is not a property
    // gives null.
    EXPECT_EQ(BikeProperty::Find("turbo"), nullptr);
    EXPECT_STREQ(BikeProperty::All()[0].name, "extraGold") << "the bar refreshes extra gold first";
}

}  // namespace
