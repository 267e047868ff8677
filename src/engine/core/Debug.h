#pragma once
// The log. Every game line (debug, info, warning, error) goes to the trace of a
// headless run, whatever the level: traces stay the same from run to run. The
// log file in the data folder takes the lines at the chosen level and above,
// each with its UTC time; stderr shows warnings and errors only. Lines about
// the machine and the run rather than the game (the version, the GL driver, a
// gamepad plugged in) go to the log file alone, so a windowed run and its
// headless replay trace the same.

#include <filesystem>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Debug {
public:
    /// Per-frame and per-object chatter (each coin taken): off by default.
    static void LogDebug(std::string_view text);
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    /// About the machine and the run: never the trace; the log file, and stderr
    /// too for a warning or an error.
    static void LogRunInfo(std::string_view text, LogLevel level = LogLevel::Info);

    /// The lowest level the log file takes (Info unless --log-level says otherwise).
    static void SetFileLevel(LogLevel level);
    static LogLevel fileLevel();

    /// Opens (truncating) the log file; the previous run's log is kept as .1.
    static void OpenLogFile(const std::filesystem::path& file);
    static void CloseLogFile();
    /// Silences stderr (tests that expect noise); the file and trace still get every line.
    static void SetQuiet(bool quiet);
};

}  // namespace engine
