/*
 * Reads a settings text and collects complaints about its keys in one string, which Reject and
 * ReadBool extend and LogProblems finally writes out.
 */
#include "platform/SettingsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"

namespace platform {

std::optional<std::string> SettingsFile::Read(const std::filesystem::path& file,
                                              const std::string& fileName) {
    std::error_code ec;
    // The error_code overloads report failures without throwing; a missing file returns nothing
    // and logs nothing.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    // On failure file_size returns the largest possible value and sets ec, so that case ends here
    // too. Exactly 65536 bytes still passes.
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes || ec) {
        engine::Debug::LogWarning(fileName + ": larger than 64 KiB; using the defaults");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void SettingsFile::Reject(std::string& problems, const std::string& fileName,
                          const std::string& key, const std::string& why) {
    problems += fileName + ": " + key + " " + why + "; using the default\n";
}

void SettingsFile::ReadBool(const nlohmann::json& doc, const std::string& fileName, const char* key,
                            bool& out, std::string& problems) {
    const auto it = doc.find(key);
    // An absent key is no problem: out keeps the caller's default without a message.
    if (it == doc.end()) {
        return;
    }
    if (!it->is_boolean()) {
        Reject(problems, fileName, key, "is not true or false");
        return;
    }
    out = it->get<bool>();
}

void SettingsFile::LogProblems(const std::string& problems) {
    std::istringstream lines(problems);
    // Reject ends each entry with a newline, so each gets its own warning and an empty string
    // gives none.
    for (std::string line; std::getline(lines, line);) {
        engine::Debug::LogWarning(line);
    }
}

}  // namespace platform
