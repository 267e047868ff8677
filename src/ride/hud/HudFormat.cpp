/*
 * Turns ride values into the HUD's labels, cursor position and flash changes, keeping no state.
 */
#include "ride/hud/HudFormat.h"

#include <algorithm>
#include <cmath>

#include "app/Utility.h"

namespace HudFormat {

std::string TimeLabel(float remainTime) {
    return Utility::GetFloat1String(remainTime);
}

FlashChange TimeFlashChange(bool isFlicking, float remainTime) {
    // Reports only crossings, so the caller must remember whether it is flashing. A time exactly
    // at warningTime already counts as a warning.
    if (!isFlicking && remainTime <= warningTime) {
        return FlashChange::Start;
    }
    if (isFlicking && remainTime > warningTime) {
        return FlashChange::Stop;
    }
    return FlashChange::None;
}

glm::vec2 ProgressCursorPosition(float progress) {
    // NaN is caught first because clamp would let it through.
    const float p = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    // Centres the travel on 0: progress 0 gives minus half of it, 0.5 gives 0 and 1 gives plus
    // half.
    return {p * progressTravel - progressTravel * 0.5f, progressCursorY};
}

std::string SpeedLabel(float velocity) {
    const float kmh = velocity * 3.6f;
    // a speed is never negative or beyond what an int holds; guard the cast all the same
    const long shown = std::isfinite(kmh) ? static_cast<long>(std::clamp(kmh, -1e9f, 1e9f)) : 0L;
    // The cast cuts off the fraction: 27.7 × 3.6 = 99.72 shows as 99km/h.
    return std::to_string(shown) + "km/h";
}

std::string BoostLabel(int boostValue) {
    return std::to_string(boostValue) + "%";
}

std::string GoldLabel(int gold) {
    return std::to_string(gold);
}

}  // namespace HudFormat
