// The bike catalogue: the shipped resource and the reading rules.

#include <gtest/gtest.h>

#include "data/UserConfig.h"
#include "engine/core/Resources.h"

namespace {

using Bike = UserConfig::BikeType;
using Maps = std::vector<std::map<std::string, std::string>>;

// a complete bike whose values encode the bike and level (speed_3 of bike 2 = 23.0)
std::map<std::string, std::string> SampleBike(int bike) {
    // Builds the full key set: one star key, five values for each of six levels and two costs for
    // each of levels 1 to 5, so 1 + 30 + 10 = 41, the number the shipped bikes must have too.
    std::map<std::string, std::string> m{{"star", std::to_string(bike * 10)}};
    for (int level = 0; level <= 5; ++level) {
        // Bike 2 at level 3 gives "23.5". The half shows whether a table keeps the decimals.
        const std::string v = std::to_string(bike * 10 + level) + ".5";
        for (const char* prefix : {"speed_", "acc_", "handing_", "gold_", "boost_"}) {
            m[prefix + std::to_string(level)] = v;
        }
        // Level 0 is where a bike starts, so there is no cost key for it and the tables hold 0
        // there.
        if (level > 0) {
            m["up_cost_b_" + std::to_string(level)] = std::to_string(1000 * bike + level);
            // A factor of 100 against 1000 above, so from bike 1 on a cost read from the wrong key
            // shows: bike 2 at level 3 has 203 here and 2003 there.
            m["up_cost_n_" + std::to_string(level)] = std::to_string(100 * bike + level);
        }
    }
    return m;
}

// Seven is the smallest count BuildTables accepts; one test passes eight and another removes one
// to get the refusal.
Maps SampleBikes(int count = 7) {
    Maps bikes;
    for (int b = 0; b < count; ++b) {
        bikes.push_back(SampleBike(b));
    }
    return bikes;
}

// The tables are static and outlive a test, so each test that reads them builds them first and
// does not rely on what an earlier one left.
class UserConfigTest : public ::testing::Test {
protected:
    // The root must be set before InitializeUserConfig, which reads the shipped bike data.
    void SetUp() override { engine::Resources::SetRoot(VONDREL_ASSETS_DIR); }
};

TEST_F(UserConfigTest, ShippedBikeDataHasSevenCompleteBikes) {
    UserConfig::InitializeUserConfig();
    ASSERT_TRUE(UserConfig::isInitialized());
    ASSERT_EQ(UserConfig::bikeDataDicList.size(), 7u);
    for (const auto& bike : UserConfig::bikeDataDicList) {
        EXPECT_EQ(bike.size(), 41u) << "every bike has exactly the keys the catalogue reads";
    }
    for (const auto* table : {&UserConfig::bikeVelocityConfig, &UserConfig::bikeAccConfig,
                              &UserConfig::bikeHandlingConfig, &UserConfig::bikeBoostConfig,
                              &UserConfig::bikeExtraGoldConfig}) {
        ASSERT_EQ(table->size(), 7u);
        for (const auto& levels : *table) {
            EXPECT_EQ(levels[0].levelUpCost, 0);
        }
    }
    // building again replaces the tables instead of growing them
    UserConfig::InitializeUserConfig();
    EXPECT_EQ(UserConfig::bikeVelocityConfig.size(), 7u);
    EXPECT_EQ(UserConfig::bikeUnlockStar.size(), 7u);
}

// Checks the shipped numbers for sense rather than exact values, so the data can be tuned freely
// as long as these orderings and limits hold.
TEST_F(UserConfigTest, ShippedBikeDataIsBalanced) {
    UserConfig::InitializeUserConfig();
    for (int b = 0; b < UserConfig::bikeCount; ++b) {
        const auto bike = static_cast<Bike>(b);
        for (int level = 0; level <= UserConfig::maxLevel; ++level) {
            SCOPED_TRACE("bike " + std::to_string(b) + " level " + std::to_string(level));
            const float speed = UserConfig::GetConfigBikeVelocity(bike, level);
            EXPECT_GE(speed, 25.0f);
            EXPECT_LE(speed, 45.0f);
            EXPECT_GT(UserConfig::GetConfigBikeBoost(bike, level), speed) << "a boost is faster";
            // Speed and acceleration go up as one purchase: both costs come from the same
            // up_cost_b_ key.
            EXPECT_EQ(UserConfig::GetConfigBikeAccLevelUpCost(bike, level),
                      UserConfig::GetConfigBikeVelocityLevelUpCost(bike, level));
            if (level == 0) {
                continue;
            }
            // every upgrade gives something and costs more than the one before
            EXPECT_GT(speed, UserConfig::GetConfigBikeVelocity(bike, level - 1));
            EXPECT_GT(UserConfig::GetConfigBikeHandling(bike, level),
                      UserConfig::GetConfigBikeHandling(bike, level - 1));
            // Compared as whole numbers, so a rise in the decimals alone is not enough: 10.2 to
            // 10.8 would count as no gain.
            EXPECT_GT(static_cast<int>(UserConfig::GetConfigBikeExtraGold(bike, level)),
                      static_cast<int>(UserConfig::GetConfigBikeExtraGold(bike, level - 1)));
            // Starts at level 2, because level 0 costs 0 and a comparison with it would only show
            // that the first upgrade is not free.
            if (level > 1) {
                EXPECT_GT(UserConfig::GetConfigBikeHandlingLevelUpCost(bike, level),
                          UserConfig::GetConfigBikeHandlingLevelUpCost(bike, level - 1));
            }
        }
        if (b > 0) {
            // a later bike is faster and dearer, and needs more stars
            const auto prev = static_cast<Bike>(b - 1);
            EXPECT_GT(UserConfig::GetConfigBikeVelocity(bike, 0),
                      UserConfig::GetConfigBikeVelocity(prev, 0));
            EXPECT_GT(UserConfig::GetConfigBikeAccLevelUpCost(bike, 1),
                      UserConfig::GetConfigBikeAccLevelUpCost(prev, 1));
            EXPECT_GT(UserConfig::GetConfigBikeUnlockStar(bike),
                      UserConfig::GetConfigBikeUnlockStar(prev));
        }
    }
    EXPECT_EQ(UserConfig::GetConfigBikeUnlockStar(Bike::Reitwagen), 0) << "the first bike is owned";
    // 900 is all there is to earn: 5 themes * 3 difficulties * 20 stages * 3 flags. A higher limit
    // could never be reached.
    EXPECT_LE(UserConfig::GetConfigBikeUnlockStar(Bike::HoverStar9), 900);
    EXPECT_GE(UserConfig::GetConfigBikeUnlockStar(Bike::HoverStar9), 450)
        << "the unlocks spread over the 900 stars";
}

TEST_F(UserConfigTest, TablesComeFromTheirKeysInBikeOrder) {
    UserConfig::BuildTables(SampleBikes(8));  // an eighth bike is read but never used
    EXPECT_EQ(UserConfig::bikeVelocityConfig.size(), 7u);
    EXPECT_EQ(UserConfig::GetConfigBikeUnlockStar(Bike::HoverStar9), 60);
    // GreenMonster is bike 2, so level 3 must give 2 * 10 + 3 and the half.
    EXPECT_FLOAT_EQ(UserConfig::GetConfigBikeVelocity(Bike::GreenMonster, 3), 23.5f);
    EXPECT_EQ(UserConfig::GetConfigBikeVelocityLevelUpCost(Bike::GreenMonster, 3), 2003);
    EXPECT_EQ(UserConfig::GetConfigBikeAccLevelUpCost(Bike::GreenMonster, 3), 2003);
    // Handling, boost and extra gold take the up_cost_n_ costs, here 100 * 2 + 3, while speed and
    // acceleration above take up_cost_b_.
    EXPECT_EQ(UserConfig::GetConfigBikeHandlingLevelUpCost(Bike::GreenMonster, 3), 203);
    EXPECT_EQ(UserConfig::GetConfigBikeBoostLevelUpCost(Bike::LightMagic, 5), 505);
    EXPECT_EQ(UserConfig::GetConfigBikeExtraGoldLevelUpCost(Bike::Magnum, 1), 101);
    EXPECT_EQ(UserConfig::GetConfigBikeExtraGoldLevelUpCost(Bike::Magnum, 0), 0);
    // Both lookups go one past the end, the first by bike and the second by level, as 5 is the
    // last level. They must throw and not return a neighbouring value.
    EXPECT_THROW(UserConfig::GetConfigBikeVelocity(Bike::Count, 0), std::out_of_range);
    EXPECT_THROW(UserConfig::GetConfigBikeVelocity(Bike::Magnum, 6), std::out_of_range);
}

// BuildTables either replaces the tables or leaves them alone. A good build comes first so that
// there is something to keep, then each case spoils one thing in a fresh copy.
TEST_F(UserConfigTest, ABrokenBikeStopsTheBuildAndKeepsTheOldTables) {
    UserConfig::BuildTables(SampleBikes());
    struct Case {
        const char* name;
        std::function<void(Maps&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"missing key", [](Maps& m) { m[3].erase("handing_4"); },
         "bike 3, key 'handing_4' is missing"},
        {"comma as decimal point", [](Maps& m) { m[1]["speed_2"] = "25,5"; }, "'25,5'"},
        {"text for a number", [](Maps& m) { m[0]["up_cost_n_2"] = "cheap"; }, "'cheap'"},
        {"decimal cost", [](Maps& m) { m[6]["up_cost_b_5"] = "10.5"; },
         "bike 6, key 'up_cost_b_5'"},
        {"six bikes", [](Maps& m) { m.pop_back(); }, "holds 6 bikes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Maps bikes = SampleBikes();
        c.spoil(bikes);
        try {
            UserConfig::BuildTables(bikes);
            ADD_FAILURE() << "the build went through";
        } catch (const std::runtime_error& e) {
            // The message has to lead to the fault in the data: the bike and key, the text that is
            // not a number, or the number of bikes found.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // RedSprite7 is bike 3, so level 4 reads 34.5 from the build at the top. A failed build
        // that had emptied the table could not give this value.
        EXPECT_FLOAT_EQ(UserConfig::GetConfigBikeHandling(Bike::RedSprite7, 4), 34.5f);
    }
}

// Only the structure matters: the children of the root are bikes and their children are keys,
// whatever the outer elements are called. Text keeps its spaces, unknown keys stay in the map, and
// a bike with a single key passes, since completeness is checked by BuildTables.
TEST_F(UserConfigTest, ReadingTheXml) {
    const auto bikes = UserConfig::ParseBikeData(
        "<?xml version=\"1.0\"?>\n<!-- a note -->\n<Anything>\n"
        "  <First><star> 5 </star><speed_0>25.5</speed_0><extra>ignored</extra></First>\n"
        "  <Second><star>7</star></Second>\n</Anything>\n");
    ASSERT_EQ(bikes.size(), 2u);
    EXPECT_EQ(bikes[0].at("star"), " 5 ");
    EXPECT_EQ(bikes[0].at("speed_0"), "25.5");
    EXPECT_EQ(bikes[0].at("extra"), "ignored");
    EXPECT_EQ(bikes[1].at("star"), "7");

    EXPECT_THROW(UserConfig::ParseBikeData("<?xml version=\"1.0\"?><B><b><star>1</star><star>2"
                                           "</star></b></B>"),
                 std::runtime_error)
        << "a key twice in one bike";
    EXPECT_THROW(UserConfig::ParseBikeData("<?xml version=\"1.0\"?><B><b>"), std::runtime_error);
    // This text is well-formed XML and is refused only because it has no declaration.
    EXPECT_THROW(UserConfig::ParseBikeData("<B><b><star>1</star></b></B>"), std::runtime_error)
        << "the root is the node after the declaration";
}

}  // namespace
