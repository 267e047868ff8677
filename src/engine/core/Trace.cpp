/*
 * Writes events as JSON lines to one process-wide stream, either stdout or a file it opened
 * itself. Emit does nothing until Open has set a stream, and one mutex guards both the stream and
 * its ownership flag.
 */
#include "engine/core/Trace.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Time.h"

namespace engine {
namespace {

std::mutex traceMutex;
std::FILE* traceFile = nullptr;
bool ownsFile = false;

}  // namespace

bool Trace::Open(const std::string& path) {
    // Must come before the lock: Close takes the same mutex, which is not recursive.
    Close();
    std::lock_guard lock(traceMutex);
    if (path.empty()) {
        return true;
    }
    if (path == "-") {
        traceFile = stdout;
        ownsFile = false;
        return true;
    }
    traceFile = std::fopen(path.c_str(), "w");
    ownsFile = traceFile != nullptr;
    return traceFile != nullptr;
}

void Trace::Close() {
    std::lock_guard lock(traceMutex);
    if (traceFile != nullptr) {
        std::fflush(traceFile);
        // Stdout is flushed but stays open for the rest of the program.
        if (ownsFile) {
            std::fclose(traceFile);
        }
    }
    traceFile = nullptr;
    ownsFile = false;
}

bool Trace::IsOpen() {
    std::lock_guard lock(traceMutex);
    return traceFile != nullptr;
}

void Trace::Emit(std::string_view type, const nlohmann::ordered_json& fields) {
    std::lock_guard lock(traceMutex);
    if (traceFile == nullptr) {
        return;
    }
    // Ordered JSON keeps insertion order, so "frame" and "type" lead each line.
    nlohmann::ordered_json line;
    line["frame"] = Time::frameCount();
    line["type"] = type;
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    // Invalid UTF-8 is replaced instead of making dump throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fputs(text.c_str(), traceFile);
    std::fputc('\n', traceFile);
}

}  // namespace engine
