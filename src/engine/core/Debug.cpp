/*
 * Sends log lines to stderr unless silenced, to the log file while it is open, and to the trace.
 * One mutex keeps lines from different threads whole and guards opening and closing the file.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

#include "engine/core/Trace.h"

namespace engine {
namespace {

std::mutex logMutex;
std::ofstream logFile;
bool quiet = false;

void Write(std::string_view level, std::string_view text) {
    std::lock_guard lock(logMutex);
    if (!quiet) {
        std::cerr << level << text << '\n';
    }
    if (logFile.is_open()) {
        logFile << level << text << '\n';
        logFile.flush();
    }
    // Runs with the lock held, and std::mutex is not recursive, so Trace::Emit must not log
    // through Debug.
    Trace::Emit("log", {{"text", std::string(level) + std::string(text)}});
}

}  // namespace

void Debug::Log(std::string_view text) {
    Write("", text);
}
void Debug::LogWarning(std::string_view text) {
    Write("warning: ", text);
}
void Debug::LogError(std::string_view text) {
    Write("error: ", text);
}

void Debug::OpenLogFile(const std::filesystem::path& file) {
    std::lock_guard lock(logMutex);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        // Turns game.log into game.log.1; a failed rename is stored in ec instead of throwing.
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
