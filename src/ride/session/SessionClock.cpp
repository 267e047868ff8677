#include "ride/session/SessionClock.h"

#include <algorithm>

namespace SessionClock {

Countdown Tick(float remainGameTime, float deltaTime) {
    Countdown result{remainGameTime - deltaTime, false};
    // a clock that lands exactly on 0 has run out too; otherwise it would sit at 0
    // with the countdown stopped and no revive offer
    if (result.remainGameTime <= 0.0f) {
        result.remainGameTime = 0.0f;
        result.isTimeOver = true;
    }
    return result;
}

Penalty CrashPenalty(int crashCount, float remainGameTime) {
    Penalty p;
    p.crashCount = std::clamp(crashCount + 1, 0, maxCrashCount);
    // the clock never drops to 0 by a penalty alone; the next frame ends the time
    p.remainGameTime =
        std::max(minRemainAfterPenalty, remainGameTime - static_cast<float>(p.crashCount));
    return p;
}

float Progress(float riderZ, float stageLength) {
    return stageLength > 0.0f ? riderZ / stageLength : 0.0f;
}

float ClampedProgress(float progress) {
    return std::clamp(progress, 0.0f, 1.0f);
}

bool IsTutorialStage(int theme, int difficulty, int stageIndex) {
    return theme == 0 && difficulty == 0 && stageIndex == 0;
}

bool ChecksShieldOffer(int theme, int difficulty, int stageIndex) {
    return theme != 0 || difficulty != 0 || stageIndex >= firstShieldStage;
}

MissionFlags ClearFlags(const MissionFlags& before, bool isCrashed, bool isEarnedStar) {
    MissionFlags after = before;
    after[0] = true;
    if (!after[1]) {
        after[1] = !isCrashed;
    }
    if (!after[2]) {
        after[2] = isEarnedStar;
    }
    return after;
}

Payout MissionPayout(const MissionFlags& before, const MissionFlags& after, int rewardPerMission) {
    Payout p;
    for (size_t i = 0; i < before.size(); ++i) {
        if (!before[i] && after[i]) {
            p.star += 1;
            p.gold += rewardPerMission;
        }
    }
    return p;
}

}  // namespace SessionClock
