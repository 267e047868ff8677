#include "platform/gamesvc/GamesServiceSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"

namespace platform {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxNameBytes = 64;

void Reject(std::string& problems, const std::string& key, const std::string& why) {
    problems += "gamesvc.json: " + key + " " + why + "; using the default\n";
}

void ReadBool(const nlohmann::json& doc, const char* key, bool& out, std::string& problems) {
    const auto it = doc.find(key);
    if (it == doc.end()) {
        return;
    }
    if (!it->is_boolean()) {
        Reject(problems, key, "is not true or false");
        return;
    }
    out = it->get<bool>();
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
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems += "gamesvc.json: not a JSON object; using the defaults\n";
        return settings;
    }
    if (const auto it = doc.find("signIn"); it != doc.end()) {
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
        const double value = it->is_number() ? it->get<double>() : -1.0;
        if (!std::isfinite(value) || value < 0.0 || value > 600.0) {
            Reject(problems, "latencySeconds", "is not a number from 0 to 600");
        } else {
            settings.latencySeconds = static_cast<float>(value);
        }
    }
    ReadBool(doc, "signedIn", settings.signedIn, problems);
    ReadBool(doc, "failOpen", settings.failOpen, problems);
    ReadBool(doc, "failCommit", settings.failCommit, problems);
    ReadBool(doc, "failRead", settings.failRead, problems);
    ReadBool(doc, "failReport", settings.failReport, problems);
    if (const auto it = doc.find("playerName"); it != doc.end()) {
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
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        return Defaults(headless);
    }
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes || ec) {
        engine::Debug::LogWarning("gamesvc.json: larger than 64 KiB; using the defaults");
        return Defaults(headless);
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string problems;
    GamesServiceSettings settings = Parse(text.str(), headless, problems);
    std::istringstream lines(problems);
    for (std::string line; std::getline(lines, line);) {
        engine::Debug::LogWarning(line);
    }
    return settings;
}

}  // namespace platform
