/*
 * Works out and changes which stages, themes and difficulties are open, directly on the profile
 * passed in. Progress lives in each StageInfo: the stageUnlock list, the stageStar flags beside
 * it, and isPlayAvailable, which marks a theme and difficulty as open. UnlockAfterSelected reads
 * the selection but leaves it alone, so the caller has to move it; ClearFrontierStage moves the
 * selected stage itself. Nothing here saves the profile.
 */
#include "menu/StageProgress.h"

#include <algorithm>

#include "data/UserData.h"

namespace StageProgress {

namespace {

constexpr int kLastTheme = UserConfig::themeCount - 1;
constexpr int kLastDifficulty = UserConfig::difficultyCount - 1;

int Count(const StageInfo& info) {
    return static_cast<int>(info.stageUnlock.size());
}

bool Is(const StageInfo& info, int index, Stage state) {
    return index >= 0 && index < Count(info) && info.stageUnlock[index] == state;
}

void SetStars(StageInfo& info, int index, bool value) {
    if (index >= 0 && index < static_cast<int>(info.stageStar.size())) {
        info.stageStar[index] = {value, value, value};
    }
}

// index must lie inside stageUnlock, as it is not checked here; the stars are skipped if their
// list is shorter.
void ClearWithStars(StageInfo& info, int index) {
    info.stageUnlock[index] = Stage::Clear;
    SetStars(info, index, true);
}

// opens stage 1 of another theme or difficulty; false when it was open already
bool OpenFirstStage(StageInfo& info) {
    // isPlayAvailable makes the opening happen once: a theme that is already open keeps its
    // progress, as its first stage is not set back to Unlock.
    if (info.isPlayAvailable) {
        return false;
    }
    info.isPlayAvailable = true;
    if (!info.stageUnlock.empty()) {
        info.stageUnlock[0] = Stage::Unlock;
    }
    return true;
}

}  // namespace

// The open but uncleared stage counts too: Clear, Clear, Unlock, Lock gives 3.
int ClearCount(const StageInfo& info) {
    const auto firstLocked =
        std::find(info.stageUnlock.begin(), info.stageUnlock.end(), Stage::Lock);
    return static_cast<int>(firstLocked - info.stageUnlock.begin());
}

Opened UnlockAfterSelected(UserData& profile) {
    const int s = profile.selectedStageIndex;
    const int theme = static_cast<int>(profile.selectedTheme);
    const int difficulty = static_cast<int>(profile.selectedDifficultyIndex);
    StageInfo& info = profile.GetCurrentStageInfo();
    const int last = Count(info) - 1;
    if (s < 0 || s > last || info.stageUnlock[s] != Stage::Clear) {
        return {};
    }
    if (s < last) {
        // Only a locked stage is opened, so riding an earlier stage again does not turn a cleared
        // successor back into an open one.
        if (info.stageUnlock[s + 1] != Stage::Lock) {
            return {};
        }
        info.stageUnlock[s + 1] = Stage::Unlock;
        SetStars(info, s + 1, false);
        return {Opened::Kind::NextStage, profile.selectedTheme, profile.selectedDifficultyIndex};
    }
    if (theme < kLastTheme) {
        const auto next = static_cast<Theme>(theme + 1);
        if (!OpenFirstStage(profile.GetStageInfo(next, profile.selectedDifficultyIndex))) {
            return {};
        }
        return {Opened::Kind::NextTheme, next, profile.selectedDifficultyIndex};
    }
    if (difficulty < kLastDifficulty) {  // the last theme: on to the first at the next level
        const auto next = static_cast<Difficulty>(difficulty + 1);
        if (!OpenFirstStage(profile.GetStageInfo(Theme::WheatField, next))) {
            return {};
        }
        return {Opened::Kind::NextDifficulty, Theme::WheatField, next};
    }
    return {};  // the last stage of the game
}

bool CanPlay(const StageInfo& info, int index) {
    // Is also answers false for an index out of range, so without the range tests an index of -1
    // would pass as playable.
    return index >= 0 && index < Count(info) && !Is(info, index, Stage::Lock);
}

int StarsShown(const StageInfo::StarFlags& flags) {
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

bool ShouldAskForReview(int isReviewPreference, int selectedStageIndex) {
    return isReviewPreference == 0 && selectedStageIndex >= 7;
}

bool ClearFrontierStage(UserData& profile) {
    StageInfo& info = profile.GetCurrentStageInfo();
    if (info.stageUnlock.empty()) {
        return false;
    }
    const int k = ClearCount(info);
    if (k == 0) {
        return false;  // not open: nothing to clear
    }
    // k is the index of the first locked stage, so the frontier is k - 1. With Clear, Unlock,
    // Lock, k is 2: index 1 is cleared, index 2 is opened and selected.
    if (k < Count(info)) {
        if (!Is(info, k - 1, Stage::Clear)) {
            ClearWithStars(info, k - 1);
        }
        info.stageUnlock[k] = Stage::Unlock;
        profile.selectedStageIndex = k;
        return true;
    }
    // No locked stage is left, so the last one is cleared and selected; the next
    // UnlockAfterSelected can then open another theme or difficulty.
    ClearWithStars(info, k - 1);
    profile.selectedStageIndex = k - 1;
    return true;
}

void ClearAllStages(UserData& profile) {
    for (auto& byDifficulty : profile.stageUnlockInfo) {
        for (StageInfo& info : byDifficulty) {
            info.isPlayAvailable = true;
            for (int i = 0; i < Count(info); ++i) {
                ClearWithStars(info, i);
            }
        }
    }
    profile.star =
        UserConfig::themeCount * UserConfig::difficultyCount * UserConfig::stageCountPerLevel * 3;
}

void ResetToNewPlayer(UserData& profile) {
    // Read before the assignment below, which overwrites the whole profile.
    const bool isPackageBuy = profile.isPackageBuy;  // not part of the progress
    profile = UserData::NewPlayer();
    profile.isPackageBuy = isPackageBuy;
}

}  // namespace StageProgress
