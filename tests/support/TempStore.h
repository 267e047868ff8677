#pragma once
// A preference store in a fresh temporary folder, and the log lines written
// while it is open (read back through the trace). Closes and removes it all
// when it goes out of scope.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Trace.h"

namespace testing_support {

class TempStore {
public:
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vondrel-test-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        engine::PlayerPrefs::Open(dir_);
        OpenTrace();
        engine::Debug::SetQuiet(true);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
    ~TempStore() {
        engine::Debug::SetQuiet(false);
        engine::Trace::Close();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& dir() const { return dir_; }

    /// Every trace entry written since the store was opened, oldest first.
    const std::vector<nlohmann::json>& Entries() {
        engine::Trace::Close();
        std::ifstream in(TracePath());
        for (std::string line; std::getline(in, line);) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object()) {
                entries_.push_back(entry);
                if (entry.value("type", "") == "log") {
                    lines_.push_back(entry.value("text", ""));
                }
            }
        }
        OpenTrace();
        return entries_;
    }

    /// The entries of one type ("profile", "pref", ...).
    std::vector<nlohmann::json> Entries(const std::string& type) {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& entry : Entries()) {
            if (entry.value("type", "") == type) {
                found.push_back(entry);
            }
        }
        return found;
    }

    /// Every log line written since the store was opened, oldest first.
    const std::vector<std::string>& LogLines() {
        Entries();
        return lines_;
    }

    /// True when a log line contains text.
    bool Logged(const std::string& text) {
        for (const std::string& line : LogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::filesystem::path TracePath() const {
        return dir_ / ("trace" + std::to_string(traceFiles_) + ".jsonl");
    }
    void OpenTrace() {
        ++traceFiles_;
        engine::Trace::Open(TracePath().string());
    }

    std::filesystem::path dir_;
    std::vector<nlohmann::json> entries_;
    std::vector<std::string> lines_;
    int traceFiles_ = 0;
};

}  // namespace testing_support
