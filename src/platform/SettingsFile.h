#pragma once
// Reading a stand-in's settings file from the data folder (ads.json,
// gamesvc.json): at most 64 KiB of text, and one log line for each key that was
// rejected and took its default.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace platform {

class SettingsFile {
public:
    /// The file's text; nothing when it is missing or too large (with a warning naming it).
    static std::optional<std::string> Read(const std::filesystem::path& file,
                                           const std::string& fileName);
    /// Adds "<fileName>: <key> <why>; using the default" to problems.
    static void Reject(std::string& problems, const std::string& fileName, const std::string& key,
                       const std::string& why);
    /// A true/false key into out, or out left as it is and the key rejected.
    static void ReadBool(const nlohmann::json& doc, const std::string& fileName, const char* key,
                         bool& out, std::string& problems);
    /// Each line of problems as a warning.
    static void LogProblems(const std::string& problems);

    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
};

}  // namespace platform
