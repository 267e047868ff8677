/*
 * Stateless arithmetic for the revive offer.
 */
#include "ride/screens/ReviveRules.h"

#include <algorithm>

namespace ReviveRules {

float CursorX(float progress) {
    return std::clamp(progress, 0.0f, 1.0f) * 2.0f * cursorTravel - cursorTravel;
}

int StarCount(const std::array<bool, 3>& flags) {
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

// The panel's 0.15 s pop is not added, since it runs inside afterPopDelay; two stars give 0.6 +
// 0.3 + 0.6 + 0.1 = 1.6 s.
float CursorStartDelay(int starCount) {
    return greyDelay + afterPopDelay + static_cast<float>(starCount) * starDelay +
           beforeCursorDelay;
}

bool CanPay(int cash) {
    return cash >= reviveCost;
}

}  // namespace ReviveRules
