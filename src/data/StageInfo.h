#pragma once
// The progress of one theme and difficulty: the state and the three mission
// flags of each of its stages, and whether it is open in the stage select.

#include <array>
#include <cstdint>
#include <vector>

#include "data/Stage.h"
#include "data/UserConfig.h"

class StageInfo {
public:
    /// Mission flags of one stage: [0] cleared, [1] cleared without a crash, [2] star collected.
    using StarFlags = std::array<bool, 3>;

    StageInfo() = default;
    /// stageNum stages, all Lock, all flags false, not open.
    StageInfo(UserConfig::GameTheme theme, UserConfig::GameDifficulty difficulty,
              std::int32_t stageNum);

    UserConfig::GameTheme theme = UserConfig::GameTheme::WheatField;
    UserConfig::GameDifficulty difficulty = UserConfig::GameDifficulty::Easy;
    std::int32_t stageNum = 0;
    std::vector<Stage> stageUnlock;
    /// Set by the ride when a mission is first achieved; never cleared again.
    std::vector<StarFlags> stageStar;
    bool isPlayAvailable = false;

    bool operator==(const StageInfo&) const = default;
};
