/*
 * Fills a new player's profile from one random generator, drawn from in a fixed order. The same
 * seed repeats the same profile with the same standard library; adding, removing or moving a draw
 * changes the values drawn after it.
 */
#pragma once
// Profiles for the codec tests: a played one from a seed, with every field
// and every stage state and mission flag set from the seed.

#include <random>

#include "data/UserData.h"

namespace profile_samples {

inline UserData Played(std::uint32_t seed) {
    std::mt19937 rng(seed);
    const auto pick = [&rng](int low, int high) {
        // Both ends are included, so pick(0, 5) can give six values.
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    UserData d = UserData::NewPlayer();
    d.gold = pick(0, 3000000);
    d.cash = pick(0, 20000);
    d.selectedTheme = static_cast<UserConfig::GameTheme>(pick(0, 4));
    d.selectedDifficultyIndex = static_cast<UserConfig::GameDifficulty>(pick(0, 2));
    d.currentBikeType = static_cast<UserConfig::BikeType>(pick(0, 6));
    d.selectedStageIndex = pick(0, 19);
    d.isPackageBuy = pick(0, 1) == 1;
    for (int b = 0; b < UserConfig::bikeCount; ++b) {
        // The first bike is always unlocked and, as the test stops at b == 0, uses no draw.
        d.bikeUnlock[b] = b == 0 || pick(0, 1) == 1;
        d.bikeEngineLevel[b] = pick(0, 5);
        d.bikeHandlingLevel[b] = pick(0, 5);
        d.bikeExtraGoldLevel[b] = pick(0, 5);
        d.bikeBoostLevel[b] = pick(0, 5);
    }
    // Recounted below, one per mission flag set, so the total agrees with the flags.
    d.star = 0;
    for (auto& row : d.stageUnlockInfo) {
        for (StageInfo& info : row) {
            info.isPlayAvailable = pick(0, 1) == 1;
            for (size_t i = 0; i < info.stageUnlock.size(); ++i) {
                info.stageUnlock[i] = static_cast<Stage>(pick(0, 2));
                for (bool& flag : info.stageStar[i]) {
                    flag = pick(0, 1) == 1;
                    d.star += flag ? 1 : 0;
                }
            }
        }
    }
    return d;
}

}  // namespace profile_samples
