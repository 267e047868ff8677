#pragma once
// The ride session's rules as plain functions: the countdown, crash penalties,
// progress, when the tutorial and the shield offer open, and what a clear pays.
// InGameManager calls them; times are seconds of game time.

#include <array>

namespace SessionClock {

/// A penalty never takes the clock below this, so a time-out always comes from the
/// countdown (and opens the revive offer once).
inline constexpr float minRemainAfterPenalty = 0.01f;
/// Crashes counted for the penalty saturate here: 1 s, 2 s, then 3 s a crash.
inline constexpr int maxCrashCount = 3;
/// Delays after the ride starts before the tutorial or the shield offer opens, and after
/// the clear before the result screen opens.
inline constexpr float tutorialDelay = 0.1f;
inline constexpr float shieldOfferDelay = 0.1f;
inline constexpr float resultDelay = 3.0f;
/// Stages 0 to firstShieldStage − 1 of the first theme on the first difficulty never
/// offer the shield.
inline constexpr int firstShieldStage = 10;

struct Countdown {
    float remainGameTime = 0.0f;
    /// The clock ran out this frame; it then reads exactly 0.
    bool isTimeOver = false;
};
/// One frame of the clock, for a clock that is running (above 0).
Countdown Tick(float remainGameTime, float deltaTime);

struct Penalty {
    int crashCount = 0;
    float remainGameTime = 0.0f;
};
/// The next crash: the count goes up (to 3 at most) and that many seconds come off,
/// leaving at least minRemainAfterPenalty.
Penalty CrashPenalty(int crashCount, float remainGameTime);

/// Rider z over the stage length, not clamped (the rider rides on past the end point);
/// 0 for a stage without a length.
float Progress(float riderZ, float stageLength);
/// Progress as a bar shows it: clamped to [0, 1].
float ClampedProgress(float progress);

/// The very first stage (first theme, first difficulty, stage 0) opens the tutorial.
bool IsTutorialStage(int theme, int difficulty, int stageIndex);
/// Every stage but the first ten of the first theme on the first difficulty checks for a
/// repeated ride (and remembers itself as the previous ride).
bool ChecksShieldOffer(int theme, int difficulty, int stageIndex);

/// The three mission flags of a stage: [0] cleared, [1] cleared without a crash,
/// [2] star collected.
using MissionFlags = std::array<bool, 3>;
/// The flags after a clear: a flag that is set stays set; flag 0 is set; flag 1 is won by
/// a ride without a crash, flag 2 by holding the star.
MissionFlags ClearFlags(const MissionFlags& before, bool isCrashed, bool isEarnedStar);

struct Payout {
    int star = 0;
    int gold = 0;
};
/// One star and the difficulty's reward for every flag that is newly set.
Payout MissionPayout(const MissionFlags& before, const MissionFlags& after, int rewardPerMission);

}  // namespace SessionClock
