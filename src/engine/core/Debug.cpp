/*
 * Sends each log line to stderr, the log file and the trace, with a separate filter for each. Game
 * lines go through one shared writer, while lines about the run skip both the trace and the file's
 * level. One mutex is held for a whole line, so lines logged by two threads do not mix. Until a
 * log file is opened, lines pass it by without an error.
 */
#include "engine/core/Debug.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>

#include "engine/core/Trace.h"

namespace engine {
namespace {

std::mutex logMutex;
std::ofstream logFile;
bool quiet = false;
LogLevel level = LogLevel::Info;

// "2027-01-02T11:42:03.125Z"
std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps the milliseconds within the second: a count ending in 42125 gives 125,
    // printed as .125Z.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // tm counts years from 1900 and months from 0, so 127 and 0 print as 2027-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

const char* Prefix(LogLevel lineLevel) {
    switch (lineLevel) {
        case LogLevel::Debug:
            return "debug: ";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    return "";
}

// The caller must hold logMutex, which is not recursive and so cannot be taken again here.
void ToFile(std::string_view prefix, std::string_view text) {
    if (logFile.is_open()) {
        logFile << UtcNow() << ' ' << prefix << text << '\n';
        // Flushed line by line, so lines logged before a crash have already left the process.
        logFile.flush();
    }
}

void Write(LogLevel lineLevel, std::string_view text) {
    std::lock_guard lock(logMutex);
    // the trace has always carried warnings and errors with their prefix, other lines bare
    const std::string_view tracePrefix =
        lineLevel >= LogLevel::Warning ? Prefix(lineLevel) : std::string_view();
    if (!quiet && lineLevel >= LogLevel::Warning) {
        std::cerr << Prefix(lineLevel) << text << '\n';
    }
    if (lineLevel >= level) {
        ToFile(Prefix(lineLevel), text);
    }
    if (Trace::IsOpen()) {  // the line is built only for a trace that takes it
        Trace::Emit("log", {{"text", std::string(tracePrefix) + std::string(text)}});
    }
}

}  // namespace

void Debug::LogDebug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Debug::LogRunInfo(std::string_view text, LogLevel lineLevel) {
    std::lock_guard lock(logMutex);
    if (!quiet && lineLevel >= LogLevel::Warning) {
        std::cerr << Prefix(lineLevel) << text << '\n';
    }
    // No level test: a run line reaches the file even when it takes errors only.
    ToFile(Prefix(lineLevel), text);
}

void Debug::SetFileLevel(LogLevel l) {
    level = l;
}
LogLevel Debug::fileLevel() {
    return level;
}

void Debug::OpenLogFile(const std::filesystem::path& file) {
    std::lock_guard lock(logMutex);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        // run.log becomes run.log.1, replacing an older one; a failed rename is ignored and
        // logging goes on.
        std::filesystem::rename(file, std::filesystem::path(file).concat(".1"), ec);
    }
    logFile.open(file, std::ios::out | std::ios::trunc);
}

void Debug::CloseLogFile() {
    std::lock_guard lock(logMutex);
    logFile.close();
}

void Debug::SetQuiet(bool q) {
    quiet = q;
}

}  // namespace engine
