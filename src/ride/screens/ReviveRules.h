#pragma once
// The revive offer's numbers as plain functions: where the progress cursor
// stands, how many stars the stage already holds, and whether the player can
// pay. ReviveUIController calls them; times are seconds of real time.

#include <array>

#include "data/UserConfig.h"

namespace ReviveRules {

/// Cash a revive costs.
inline constexpr int reviveCost = UserConfig::reviveCash;
/// The cursor runs from x = -cursorTravel (start) to +cursorTravel (end point).
inline constexpr float cursorTravel = 250.0f;
/// The cursor's anchored y on the bar.
inline constexpr float cursorY = 13.72f;

/// The reveal, in real time: the grey track alone, the panel's pop and the pause after it,
/// each star, the pause before the cursor moves, and the cursor's run.
inline constexpr float greyDelay = 0.6f;
inline constexpr float panelPopDuration = 0.15f;
inline constexpr float afterPopDelay = 0.3f;
inline constexpr float starDelay = 0.3f;
inline constexpr float starPulseDuration = 0.15f;
inline constexpr float starPulseScale = 1.2f;
inline constexpr float beforeCursorDelay = 0.1f;
inline constexpr float cursorDuration = 0.5f;
/// The panel's shrink when the offer closes.
inline constexpr float closeDuration = 0.15f;

/// The cursor's anchored x for a ride progress: 0 at -250, 1 at 250. Progress past the
/// ends of the bar stays on it.
float CursorX(float progress);

/// How many of the three mission flags are set.
int StarCount(const std::array<bool, 3>& flags);

/// Real seconds from the offer opening to the cursor starting its run.
float CursorStartDelay(int starCount);

/// Whether this much cash pays for a revive.
bool CanPay(int cash);

}  // namespace ReviveRules
