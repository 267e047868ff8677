#pragma once
// The debug log: every line goes to stderr, to the log file in the data folder
// and, in headless runs, to the trace.

#include <filesystem>
#include <string_view>

namespace engine {

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    /// Opens (truncating) the log file; the previous run's log is kept as .1.
    static void OpenLogFile(const std::filesystem::path& file);
    static void CloseLogFile();
    /// Silences stderr (tests that expect noise); the file and trace still get every line.
    static void SetQuiet(bool quiet);
};

}  // namespace engine
