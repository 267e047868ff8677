#pragma once
// The result screen's rules as plain functions: the title, whether the stage
// button starts the next stage, which missions are new, how many stars show,
// the reward a mission row pays, and when an exit shows an interstitial first.
// ResultUIController calls them.

#include <array>
#include <string>

#include "data/Stage.h"

class UserData;

namespace ResultRules {

/// [0] cleared, [1] cleared without a crash, [2] star collected.
using MissionFlags = std::array<bool, 3>;

/// Stages in a theme and difficulty; the next-stage button never goes past the last.
inline constexpr int stagesPerTheme = 20;

/// The reveal, in real time: the wait before the first mission, each new mission's
/// count-up and the pause after it, each star and the pause before the buttons.
inline constexpr float firstDelay = 1.0f;
inline constexpr float missionDelay = 1.0f;
inline constexpr float starDelay = 0.3f;
inline constexpr float beforeButtonsDelay = 0.1f;
inline constexpr float panelPopDuration = 0.15f;
inline constexpr float checkPopDuration = 0.15f;
inline constexpr float pulseDuration = 0.15f;
inline constexpr float totalPulseScale = 1.3f;
inline constexpr float starPulseScale = 1.2f;

/// Result-screen presses between two interstitials, once the rating request was shown.
inline constexpr int pressesPerInterstitial = 2;

/// The title key: a clear, a failure on a stage cleared before, or a failure on one never
/// cleared.
const char* TitleKey(const MissionFlags& curr, const MissionFlags& prev);

/// The stage button starts the next stage after a clear of any stage but the last; an
/// index outside the theme never does.
bool IsNextStage(const MissionFlags& curr, int stageIndex);
/// The stage button's label key.
const char* StageButtonKey(bool isNext);

/// Missions set after the ride and not before it.
MissionFlags NewMissions(const MissionFlags& curr, const MissionFlags& prev);
/// Missions set in either array: the stars the screen shows (0 to 3).
int StarCount(const MissionFlags& curr, const MissionFlags& prev);
/// Real seconds from the screen opening to its buttons being enabled.
float RevealDuration(const MissionFlags& curr, const MissionFlags& prev);

/// The gold one mission pays at a difficulty; a difficulty outside the table pays the
/// first one's.
int MissionReward(int difficulty);
/// A gold amount as the screen writes it: "x" and plain digits ("x1250").
std::string AmountText(int amount);

/// The stored mission flags of the profile's selected stage; all clear (and a log line)
/// when the selection is not a stage of the profile.
MissionFlags StoredFlags(const UserData& profile);
/// The state of a stage of the selected theme and difficulty, or nullptr when there is no
/// such stage.
Stage* StageState(UserData& profile, int stageIndex);

struct InterstitialStep {
    /// The app root's press count after this press.
    int count = 0;
    /// Show an interstitial before this press's exit.
    bool show = false;
};
/// One result-screen press. Until the rating request was shown nothing counts; after it
/// every second press shows an interstitial and the count starts again.
InterstitialStep CountPress(bool isReview, int count);

}  // namespace ResultRules
