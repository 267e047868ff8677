/*
 * Computes hazard timing, pickup placement and motion from arguments alone. Nothing is remembered
 * here: callers keep the returned phase, z or countdown and pass it back next frame.
 */
#include "ride/track/HazardMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace HazardMotion {

namespace {
constexpr float spinPhasePerUnit = 0.02f;
constexpr float coinArcBaseHeight = 2.5f;
constexpr float coinArcRise = 2.5f;
constexpr float coinArcStepDegrees = 18.0f;
constexpr float stoneWeightDegreesPerSecond = 180.0f;
constexpr float stoneWeightAmplitude = 40.0f;
}  // namespace

float TriggerDistance(float maxVelocity, float leadTime) {
    return maxVelocity * leadTime;
}

bool IsWithinTrigger(float riderZ, float hazardZ, float triggerDistance) {
    // There is no far limit, so a rider who crosses the point between two frames still counts: a
    // hazard at 200 with distance 45 fires at any z above 155.
    return riderZ > hazardZ - triggerDistance;
}

float SpinPhase(float worldZ) {
    return worldZ * spinPhasePerUnit;
}

glm::vec3 CoinArcPosition(int index, int coinCount, float maxVelocity) {
    // Dividing by at least 1 keeps a lone coin from dividing by zero. Eleven coins at 30 give a
    // spacing of 3: the first is at height 2.5 and z 3, the sixth at the peak of 5 and z 18.
    const float spacing = maxVelocity / static_cast<float>(std::max(coinCount - 1, 1));
    const float i = static_cast<float>(index);
    return {0.0f, coinArcBaseHeight + coinArcRise * std::sin(glm::radians(coinArcStepDegrees * i)),
            spacing * (i + 1.0f)};
}

std::vector<glm::vec3> CoinArcPositions(int coinCount, float maxVelocity) {
    std::vector<glm::vec3> positions;
    for (int i = 0; i < coinCount; ++i) {
        positions.push_back(CoinArcPosition(i, coinCount, maxVelocity));
    }
    return positions;
}

float StoneWeightPhaseStep(float currRotTime, float dt) {
    return currRotTime + stoneWeightDegreesPerSecond * dt;
}

float StoneWeightAngle(float currRotTime) {
    return stoneWeightAmplitude * std::sin(glm::radians(currRotTime));
}

glm::vec3 WheatVelocity(float x) {
    return {x > 0.0f ? -wheatSpeed : wheatSpeed, 0.0f, 0.0f};
}

float ChargeStartOffset(float chargerVelocity) {
    return chargerVelocity * chargeLeadTime;
}

bool ChargeShouldStart(float originZ, float riderZ, float playerVelocity) {
    return originZ < riderZ + playerVelocity * chargeLeadTime;
}

float ChargeStep(float z, float chargerVelocity, float dt) {
    return z - chargerVelocity * dt;
}

HornFrame HornStep(float hornCoolTime, float dt) {
    HornFrame frame{hornCoolTime - dt, false};
    if (frame.hornCoolTime < 0.0f) {
        frame.honk = true;
        // The long wait stops the next frame from honking again: 0.02 less a dt of 0.05 is below
        // zero, so it honks and returns 1000.
        frame.hornCoolTime = hornSilence;
    }
    return frame;
}

}  // namespace HazardMotion
