/*
 * Works out what the result screen shows and does from two sets of mission flags, those of the
 * ride (curr) and those stored before it (prev). Most functions depend on their arguments alone;
 * StoredFlags and StageState read the profile instead, both through SelectedRecord, which checks
 * the selected theme and difficulty. No state is kept here, so a caller must store the press count
 * that CountPress returns.
 */
#include "ride/screens/ResultRules.h"

#include "data/UserConfig.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"

namespace ResultRules {

const char* TitleKey(const MissionFlags& curr, const MissionFlags& prev) {
    if (curr[0]) {
        return "Result_Title";
    }
    return prev[0] ? "Result_Failed" : "Result_Gameover";
}

bool IsNextStage(const MissionFlags& curr, int stageIndex) {
    // With 20 stages, index 18 still has a next stage (19 < 20), while index 19 is the last and
    // has none.
    return curr[0] && stageIndex >= 0 && stageIndex + 1 < stagesPerTheme;
}

const char* StageButtonKey(bool isNext) {
    return isNext ? "Result_Next" : "Result_Stage";
}

MissionFlags NewMissions(const MissionFlags& curr, const MissionFlags& prev) {
    MissionFlags fresh{};
    for (size_t i = 0; i < fresh.size(); ++i) {
        fresh[i] = curr[i] && !prev[i];
    }
    return fresh;
}

int StarCount(const MissionFlags& curr, const MissionFlags& prev) {
    int count = 0;
    for (size_t i = 0; i < curr.size(); ++i) {
        count += (curr[i] || prev[i]) ? 1 : 0;
    }
    return count;
}

float RevealDuration(const MissionFlags& curr, const MissionFlags& prev) {
    int fresh = 0;
    for (const bool f : NewMissions(curr, prev)) {
        fresh += f ? 1 : 0;
    }
    // For curr {1, 1, 0} and prev {1, 0, 0} one mission is new and two stars show: 1 + 1 × 1 + 2 ×
    // 0.3 + 0.1 = 2.7 seconds. The sum must follow the waits in
    // ResultUIController::RevealSequence.
    return firstDelay + static_cast<float>(fresh) * missionDelay +
           static_cast<float>(StarCount(curr, prev)) * starDelay + beforeButtonsDelay;
}

int MissionReward(int difficulty) {
    if (difficulty < 0 || difficulty >= UserConfig::difficultyCount) {
        difficulty = 0;
    }
    return UserConfig::missionClearReward[static_cast<size_t>(difficulty)];
}

std::string AmountText(int amount) {
    return "x" + std::to_string(amount);
}

namespace {

/// The record of the selected theme and difficulty, or nullptr when the profile has none.
template <class Profile>
auto SelectedRecord(Profile& profile) -> decltype(&profile.stageUnlockInfo[0][0]) {
    // A template, so that a const profile gives a read-only record and a mutable one a record that
    // can be changed. The indexes are compared as signed numbers, so negative ones are caught.
    const int theme = static_cast<int>(profile.selectedTheme);
    const int difficulty = static_cast<int>(profile.selectedDifficultyIndex);
    if (theme < 0 || theme >= static_cast<int>(profile.stageUnlockInfo.size()) || difficulty < 0 ||
        difficulty >=
            static_cast<int>(profile.stageUnlockInfo[static_cast<size_t>(theme)].size())) {
        return nullptr;
    }
    return &profile.stageUnlockInfo[static_cast<size_t>(theme)][static_cast<size_t>(difficulty)];
}

}  // namespace

MissionFlags StoredFlags(const UserData& profile) {
    const StageInfo* record = SelectedRecord(profile);
    const int stage = profile.selectedStageIndex;
    if (record == nullptr || stage < 0 || stage >= static_cast<int>(record->stageStar.size())) {
        engine::Debug::LogWarning(
            "the selected stage (theme " + std::to_string(static_cast<int>(profile.selectedTheme)) +
            ", difficulty " + std::to_string(static_cast<int>(profile.selectedDifficultyIndex)) +
            ", stage " + std::to_string(stage) + ") has no record; no mission counts as achieved");
        return {};
    }
    // The flags are returned by value, so later changes to the profile do not alter a caller's
    // copy.
    return record->stageStar[static_cast<size_t>(stage)];
}

Stage* StageState(UserData& profile, int stageIndex) {
    StageInfo* record = SelectedRecord(profile);
    if (record == nullptr || stageIndex < 0 ||
        stageIndex >= static_cast<int>(record->stageUnlock.size())) {
        return nullptr;
    }
    // Points into the profile itself, so writing through it changes the stored state. It must not
    // be kept across a change to the profile's lists.
    return &record->stageUnlock[static_cast<size_t>(stageIndex)];
}

InterstitialStep CountPress(bool isReview, int count) {
    if (!isReview) {
        return {count, false};
    }
    // With a limit of 2, a count of 0 becomes 1 and shows nothing; the next press reaches 2, shows
    // one and goes back to 0.
    ++count;
    if (count < pressesPerInterstitial) {
        return {count, false};
    }
    return {0, true};
}

}  // namespace ResultRules
