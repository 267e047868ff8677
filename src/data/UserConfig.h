#pragma once
// The read-only catalogue: themes, difficulties and bikes, the per-bike tables
// of the four upgradable properties built from the "BikeData/BikeDataXml"
// resource, and the fixed tuning values of a ride. Built once at start-up by
// the app root; nothing here changes afterwards and nothing here is saved.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/BikeStat.h"

class UserConfig {
public:
    // The numbers are stored in the profile and must never change.
    enum class GameTheme : std::int32_t { WheatField, Jungle, Railroad, Lava, Snow, Count };
    enum class GameDifficulty : std::int32_t { Easy, Normal, Hard };
    enum class BikeType : std::int32_t {
        Reitwagen,
        Magnum,
        GreenMonster,
        RedSprite7,
        BlackStorm,
        LightMagic,
        HoverStar9,
        Count
    };

    static constexpr int themeCount = static_cast<int>(GameTheme::Count);
    static constexpr int difficultyCount = 3;
    static constexpr int bikeCount = static_cast<int>(BikeType::Count);
    /// Upgrade levels run from 0 to maxLevel.
    static constexpr int maxLevel = 5;
    using StatLevels = std::array<BikeStat, maxLevel + 1>;

    /// The bike data resource.
    static constexpr const char* bikeDataResource = "BikeData/BikeDataXml";

    // --- tables, filled by InitializeUserConfig ---
    /// One map (element name → inner text) per bike element, in file order.
    static inline std::vector<std::map<std::string, std::string>> bikeDataDicList;
    /// Stars needed to unlock each bike, by BikeType.
    static inline std::vector<std::int32_t> bikeUnlockStar;
    /// Top speed (units/s) by bike and engine level.
    static inline std::vector<StatLevels> bikeVelocityConfig;
    /// Acceleration (units/s²) by bike and engine level.
    static inline std::vector<StatLevels> bikeAccConfig;
    /// Sideways speed (units/s) by bike and handling level.
    static inline std::vector<StatLevels> bikeHandlingConfig;
    /// Speed while boosting (units/s) by bike and boost level.
    static inline std::vector<StatLevels> bikeBoostConfig;
    /// Gold added to every coin, truncated, by bike and extra-gold level.
    static inline std::vector<StatLevels> bikeExtraGoldConfig;
    /// Gold for each newly earned stage star, by GameDifficulty.
    static constexpr std::array<std::int32_t, difficultyCount> missionClearReward{250, 500, 1000};

    // --- fixed tuning ---
    static constexpr std::int32_t stageCountPerLevel = 20;
    /// Seconds on the clock after a revive.
    static constexpr float reviveBonusTime = 20.0f;
    /// Seconds of invincibility after a revive, a crash, a boost or a shield hit.
    static constexpr std::int32_t invincibilityDuration = 3;
    /// Seconds a boost lasts.
    static constexpr float boostDuration = 2.0f;
    /// Cash price of a revive.
    static constexpr std::int32_t reviveCash = 100;

    /// Builds every table from the resource. Throws std::runtime_error naming the
    /// bike and the key when the resource is missing, malformed or incomplete.
    /// Rebuilds from scratch when called again.
    static void InitializeUserConfig();
    /// Reads the resource into bikeDataDicList (called by InitializeUserConfig).
    static void GetXmlBikeDataParsing();
    /// Parses bike data text into per-bike maps (the reading step, for any text).
    static std::vector<std::map<std::string, std::string>> ParseBikeData(std::string_view xml);
    /// Builds the tables from already parsed maps (the building step).
    static void BuildTables(const std::vector<std::map<std::string, std::string>>& bikes);
    /// True once the tables hold every bike.
    static bool isInitialized();

    // bikeType 0..6, level 0..5; anything else is a caller error (throws std::out_of_range)
    static std::int32_t GetConfigBikeUnlockStar(BikeType bikeType);
    static float GetConfigBikeVelocity(BikeType bikeType, int level);
    static std::int32_t GetConfigBikeVelocityLevelUpCost(BikeType bikeType, int level);
    static float GetConfigBikeAcc(BikeType bikeType, int level);
    static std::int32_t GetConfigBikeAccLevelUpCost(BikeType bikeType, int level);
    static float GetConfigBikeHandling(BikeType bikeType, int level);
    static std::int32_t GetConfigBikeHandlingLevelUpCost(BikeType bikeType, int level);
    static float GetConfigBikeBoost(BikeType bikeType, int level);
    static std::int32_t GetConfigBikeBoostLevelUpCost(BikeType bikeType, int level);
    static float GetConfigBikeExtraGold(BikeType bikeType, int level);
    static std::int32_t GetConfigBikeExtraGoldLevelUpCost(BikeType bikeType, int level);
};
