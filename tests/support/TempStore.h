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

    /// Every log line written since the store was opened, oldest first.
    const std::vector<std::string>& LogLines() {
        Drain();
        return lines_;
    }

    /// Every trace entry of a type ("press", "panel", "sound", …) since the store was opened.
    std::vector<nlohmann::json> TraceEntries(const std::string& type) {
        Drain();
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& entry : entries_) {
            if (entry.value("type", "") == type) {
                out.push_back(entry);
            }
        }
        return out;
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
    // moves what the trace holds so far into entries_, and goes on in a new file
    void Drain() {
        engine::Trace::Close();
        std::ifstream in(TracePath());
        for (std::string line; std::getline(in, line);) {
            const auto entry = nlohmann::json::parse(line, nullptr, false);
            if (!entry.is_object()) {
                continue;
            }
            if (entry.value("type", "") == "log") {
                lines_.push_back(entry.value("text", ""));
            }
            entries_.push_back(entry);
        }
        OpenTrace();
    }

    std::filesystem::path TracePath() const {
        return dir_ / ("trace" + std::to_string(traceFiles_) + ".jsonl");
    }
    void OpenTrace() {
        ++traceFiles_;
        engine::Trace::Open(TracePath().string());
    }

    std::filesystem::path dir_;
    std::vector<std::string> lines_;
    std::vector<nlohmann::json> entries_;
    int traceFiles_ = 0;
};

}  // namespace testing_support
