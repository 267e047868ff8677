/*
 * Turns the text of a JSON settings file into an AdsSettings that can be used whatever the file
 * holds. Load reads the text and passes it to Parse, which starts from Defaults and overwrites one
 * field for each key that passes its check. A rejected key leaves its field alone and adds a line
 * to a problems string, which Load logs in one go at the end.
 */
#include "platform/ads/AdsSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "platform/SettingsFile.h"

namespace platform {
namespace {

// The rejection text in Parse spells out 64, so the two have to change together.
constexpr size_t kMaxUnits = 64;

void Reject(std::string& problems, const std::string& key, const std::string& why) {
    SettingsFile::Reject(problems, AdsSettings::kFileName, key, why);
}

// a number in [lo, hi], or the field left as it is
void ReadNumber(const nlohmann::json& doc, const char* key, float lo, float hi, float& out,
                std::string& problems) {
    const auto it = doc.find(key);
    if (it == doc.end()) {
        return;
    }
    if (!it->is_number()) {
        Reject(problems, key, "is not a number");
        return;
    }
    // Checked as a double and narrowed only afterwards, so a huge value such as 1e300 is refused
    // by the range test before any cast to float.
    const double value = it->get<double>();
    if (!std::isfinite(value) || value < lo || value > hi) {
        std::ostringstream range;
        range << "is outside " << lo << " to " << hi;
        Reject(problems, key, range.str());
        return;
    }
    out = static_cast<float>(value);
}

}  // namespace

float AdsSettings::FillRateFor(const std::string& adUnitId) const {
    const auto it = unitFillRates.find(adUnitId);
    return it == unitFillRates.end() ? fillRate : it->second;
}

AdsSettings AdsSettings::Defaults(bool headless) {
    AdsSettings settings;
    settings.closeWhenDone = headless;  // nobody is there to press close
    return settings;
}

AdsSettings AdsSettings::Parse(const std::string& json, bool headless, std::string& problems) {
    AdsSettings settings = Defaults(headless);
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches along with valid JSON that is not an object, such as an array.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems += "ads.json: not a JSON object; using the defaults\n";
        return settings;
    }
    ReadNumber(doc, "fillRate", 0.0f, 1.0f, settings.fillRate, problems);
    ReadNumber(doc, "latencySeconds", 0.0f, 600.0f, settings.latencySeconds, problems);
    SettingsFile::ReadBool(doc, kFileName, "closeAtOnce", settings.closeAtOnce, problems);
    SettingsFile::ReadBool(doc, kFileName, "closeWhenDone", settings.closeWhenDone, problems);
    ReadNumber(doc, "rewardedSeconds", 0.0f, 600.0f, settings.rewardedSeconds, problems);
    ReadNumber(doc, "interstitialSeconds", 0.0f, 600.0f, settings.interstitialSeconds, problems);
    if (const auto it = doc.find("seed"); it != doc.end()) {
        // Accepts only literals the parser stores as unsigned: 7 passes, while -1 and 7.0 are
        // rejected and leave the seed unset.
        if (it->is_number_unsigned()) {
            settings.seed = it->get<std::uint64_t>();
        } else {
            Reject(problems, "seed", "is not a whole number of 0 or more");
        }
    }
    if (const auto it = doc.find("unitFillRates"); it != doc.end()) {
        if (!it->is_object() || it->size() > kMaxUnits) {
            Reject(problems, "unitFillRates", "is not an object of at most 64 units");
        } else {
            // Each unit is judged by itself, so one bad rate does not cost the others. A rejected
            // unit gets no entry, and FillRateFor then answers with the general fillRate.
            for (const auto& [unit, rate] : it->items()) {
                if (!rate.is_number() || !std::isfinite(rate.get<double>()) ||
                    rate.get<double>() < 0.0 || rate.get<double>() > 1.0) {
                    Reject(problems, "unitFillRates." + unit, "is not a number from 0 to 1");
                    continue;
                }
                settings.unitFillRates[unit] = rate.get<float>();
            }
        }
    }
    return settings;
}

AdsSettings AdsSettings::Load(const std::filesystem::path& file, bool headless) {
    // Without any text there is nothing to report, so the defaults are returned with no problems
    // logged from here.
    const std::optional<std::string> text = SettingsFile::Read(file, kFileName);
    if (!text) {
        return Defaults(headless);
    }
    std::string problems;
    AdsSettings settings = Parse(*text, headless, problems);
    SettingsFile::LogProblems(problems);
    return settings;
}

}  // namespace platform
