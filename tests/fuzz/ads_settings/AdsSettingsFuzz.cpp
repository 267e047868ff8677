// libFuzzer target for the advertising stand-in's settings (ads.json). Any
// text gives settings, never an exception: every number within the range the
// settings promise, at most 64 ad units with fill rates from 0 to 1, and a line
// of problems for whatever was replaced by its default; a text that is not a
// JSON object gives the defaults.

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ads/AdsSettings.h"

using platform::AdsSettings;

namespace {

bool Within(float value, float lo, float hi) {
    return std::isfinite(value) && value >= lo && value <= hi;
}

void Check(const std::string& text, bool headless) {
    std::string problems;
    const AdsSettings s = AdsSettings::Parse(text, headless, problems);
    const AdsSettings defaults = AdsSettings::Defaults(headless);
    if (!Within(s.fillRate, 0.0f, 1.0f) || !Within(s.latencySeconds, 0.0f, 600.0f) ||
        !Within(s.rewardedSeconds, 0.0f, 600.0f) || !Within(s.interstitialSeconds, 0.0f, 600.0f) ||
        s.unitFillRates.size() > 64) {
        __builtin_trap();
    }
    for (const auto& [unit, rate] : s.unitFillRates) {
        if (!Within(rate, 0.0f, 1.0f) || s.FillRateFor(unit) != rate) {
            __builtin_trap();
        }
    }
    // a text that is not an object changes nothing and says so
    if (!nlohmann::json::parse(text, nullptr, false).is_object()) {
        const bool untouched =
            s.fillRate == defaults.fillRate && s.latencySeconds == defaults.latencySeconds &&
            s.closeWhenDone == defaults.closeWhenDone && !s.seed && s.unitFillRates.empty();
        if (!untouched || problems.empty()) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check(text, true);
    Check(text, false);
    return 0;
}
