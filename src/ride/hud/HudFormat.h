#pragma once
// What the ride HUD shows, as plain functions: the remaining-time label and
// when it starts and stops flashing, where the progress cursor sits, and the
// speed, boost and gold labels; plus the timing of the floating penalty label.
// InGameUIController calls them. Positions are canvas units, times seconds.

#include <glm/vec2.hpp>
#include <string>

namespace HudFormat {

/// The time label flashes at or below this many seconds.
inline constexpr float warningTime = 5.0f;
/// Flash: colour and scale go to the warning look and back, this long each way.
inline constexpr float flashHalfPeriod = 0.15f;
inline constexpr float flashScale = 1.2f;
/// The progress bar: 500 units of travel centred on the cursor's parent.
inline constexpr float progressTravel = 500.0f;
inline constexpr float progressCursorY = 13.72f;
/// Penalty label: placed here, floats up to penaltyRiseY over penaltyRiseDuration (ease-out
/// quadratic) and is hidden when it gets there; penaltyFadeDelay after the crash it fades
/// out over penaltyFadeDuration. All game time.
inline constexpr glm::vec2 penaltyStart{-27.0f, 0.0f};
inline constexpr float penaltyRiseY = 120.0f;
inline constexpr float penaltyRiseDuration = 0.7f;
inline constexpr float penaltyFadeDelay = 0.5f;
inline constexpr float penaltyFadeDuration = 0.2f;
/// The clear banner's fixed texts (the same in every language).
inline constexpr const char* clearBannerText = "스테이지 클리어";
inline constexpr const char* failBannerText = "실패";

/// Seconds with at most one decimal: 12.34 → "12.3", 7 → "7".
std::string TimeLabel(float remainTime);

enum class FlashChange { None, Start, Stop };
/// Whether the time label starts flashing (at or below 5 s) or stops (above 5 s again,
/// after a revive) this frame.
FlashChange TimeFlashChange(bool isFlicking, float remainTime);

/// The cursor's anchored position: progress clamped to [0, 1] across the 500-unit bar.
glm::vec2 ProgressCursorPosition(float progress);

/// Units per second shown as km/h: the integer part of velocity × 3.6, then "km/h"
/// (25 → "90km/h").
std::string SpeedLabel(float velocity);
/// The boost charge in percent: 0 → "0%".
std::string BoostLabel(int boostValue);
std::string GoldLabel(int gold);

}  // namespace HudFormat
