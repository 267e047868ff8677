#pragma once
// How the advertising stand-in behaves, read once when the service starts from
// "ads.json" in the data folder (README.md, "Advertising stand-in settings"):
//
//   {"fillRate": 0.9, "latencySeconds": 1.5, "closeAtOnce": false,
//    "closeWhenDone": false, "rewardedSeconds": 5, "interstitialSeconds": 3,
//    "seed": 7, "unitFillRates": {"<ad unit id>": 0.0}}
//
// Every key is optional. A missing file gives the defaults; a file that is not
// JSON, or a value of the wrong type or out of range, gives the default for
// that key and a log line naming it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

struct AdsSettings {
    /// Chance, 0 to 1, that a load fills.
    float fillRate = 0.9f;
    /// Real seconds from a load to its answer (0 to 600); 0 answers on the next frame.
    float latencySeconds = 1.5f;
    /// A shown advert closes on the frame after it opens, before any reward.
    bool closeAtOnce = false;
    /// A shown advert closes itself when its countdown ends (a rewarded video after
    /// granting the reward). Defaults to true in headless runs, false with a window.
    bool closeWhenDone = false;
    /// Real seconds a rewarded video plays; the reward is granted when they run out.
    float rewardedSeconds = 5.0f;
    /// Real seconds before an interstitial can be skipped; 0 lets it be closed at once.
    float interstitialSeconds = 3.0f;
    /// Seeds the fill draws; without it headless runs use the run's seed.
    std::optional<std::uint64_t> seed;
    /// Fill rates by ad unit id, in place of fillRate.
    std::map<std::string, float> unitFillRates;

    /// The fill rate of one ad unit.
    float FillRateFor(const std::string& adUnitId) const;

    static AdsSettings Defaults(bool headless);
    /// Parses the text of a settings file; problems gets one line per rejected key.
    static AdsSettings Parse(const std::string& json, bool headless, std::string& problems);
    /// Reads a settings file (at most 64 KiB); problems are written to the debug log.
    static AdsSettings Load(const std::filesystem::path& file, bool headless);

    static constexpr const char* kFileName = "ads.json";
};

}  // namespace platform
