/*
 * Turns settings text into a settings struct one key at a time, so a bad value costs only its own
 * key. Load falls back to Defaults when it gets no text; otherwise Parse starts from the same
 * Defaults and overwrites the keys that pass their check. Rejections gather in one string, which
 * Load hands to the log after parsing.
 */
#include "platform/gamesvc/GamesServiceSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/SettingsFile.h"

namespace platform {
namespace {

constexpr size_t kMaxNameBytes = 64;

void Reject(std::string& problems, const std::string& key, const std::string& why) {
    SettingsFile::Reject(problems, GamesServiceSettings::kFileName, key, why);
}

}  // namespace

GamesServiceSettings GamesServiceSettings::Defaults(bool headless) {
    GamesServiceSettings settings;
    // nobody is there to answer the prompt
    settings.signIn = headless ? SignInMode::Accept : SignInMode::Prompt;
    return settings;
}

GamesServiceSettings GamesServiceSettings::Parse(const std::string& json, bool headless,
                                                 std::string& problems) {
    GamesServiceSettings settings = Defaults(headless);
    // The last argument turns exceptions off, so broken text comes back as a discarded value
    // instead of throwing. Text such as "[1]" parses but is no object, and ends in the same
    // fallback.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems += "gamesvc.json: not a JSON object; using the defaults\n";
        return settings;
    }
    if (const auto it = doc.find("signIn"); it != doc.end()) {
        // A value that is not a string becomes an empty mode, which matches none of the names and
        // is rejected like a misspelt one.
        const std::string mode = it->is_string() ? it->get<std::string>() : std::string();
        if (mode == "prompt") {
            settings.signIn = SignInMode::Prompt;
        } else if (mode == "accept") {
            settings.signIn = SignInMode::Accept;
        } else if (mode == "refuse") {
            settings.signIn = SignInMode::Refuse;
        } else {
            Reject(problems, "signIn", "is not \"prompt\", \"accept\" or \"refuse\"");
        }
    }
    if (const auto it = doc.find("latencySeconds"); it != doc.end()) {
        // A value that is not a number becomes -1, so the range test below rejects it too; 0 and
        // 600 themselves pass.
        const double value = it->is_number() ? it->get<double>() : -1.0;
        if (!std::isfinite(value) || value < 0.0 || value > 600.0) {
            Reject(problems, "latencySeconds", "is not a number from 0 to 600");
        } else {
            settings.latencySeconds = static_cast<float>(value);
        }
    }
    SettingsFile::ReadBool(doc, kFileName, "signedIn", settings.signedIn, problems);
    SettingsFile::ReadBool(doc, kFileName, "failOpen", settings.failOpen, problems);
    SettingsFile::ReadBool(doc, kFileName, "failCommit", settings.failCommit, problems);
    SettingsFile::ReadBool(doc, kFileName, "failRead", settings.failRead, problems);
    SettingsFile::ReadBool(doc, kFileName, "failReport", settings.failReport, problems);
    if (const auto it = doc.find("playerName"); it != doc.end()) {
        // The type test has to come first, because get throws on a value that is not a string. The
        // size counts bytes, not letters: 33 two-byte letters make 66 bytes and are rejected.
        if (!it->is_string() || it->get<std::string>().empty() ||
            it->get<std::string>().size() > kMaxNameBytes) {
            Reject(problems, "playerName", "is not a text of 1 to 64 bytes");
        } else {
            settings.playerName = it->get<std::string>();
        }
    }
    return settings;
}

GamesServiceSettings GamesServiceSettings::Load(const std::filesystem::path& file, bool headless) {
    const std::optional<std::string> text = SettingsFile::Read(file, kFileName);
    if (!text) {
        return Defaults(headless);
    }
    std::string problems;
    GamesServiceSettings settings = Parse(*text, headless, problems);
    SettingsFile::LogProblems(problems);
    return settings;
}

}  // namespace platform
