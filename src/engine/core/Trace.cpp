/*
 * Writes trace lines to one process-wide output, a file or stdout, chosen and used under a mutex.
 * Open closes what was there before it picks the new output, Emit adds a line, and Close flushes.
 * The first failed write is kept as text until the next Open clears it.
 */
#include "engine/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/Time.h"

namespace engine {
namespace {

std::mutex traceMutex;
std::FILE* traceFile = nullptr;
bool ownsFile = false;
// the first write that failed since Open, in words ("" while all went well)
std::string writeError;

void NoteFailure() {
    if (writeError.empty()) {
        writeError = std::strerror(errno != 0 ? errno : EIO);
    }
}

}  // namespace

bool Trace::Open(const std::string& path) {
    // Close takes the mutex itself, so it has to run before the lock below.
    Close();
    std::lock_guard lock(traceMutex);
    writeError.clear();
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

bool Trace::Close() {
    std::lock_guard lock(traceMutex);
    if (traceFile != nullptr) {
        errno = 0;
        // Output is buffered, so a line Emit accepted may fail only at this flush.
        if (std::fflush(traceFile) != 0 || std::ferror(traceFile) != 0) {
            NoteFailure();
        }
        if (ownsFile && std::fclose(traceFile) != 0) {
            NoteFailure();
        }
    }
    traceFile = nullptr;
    ownsFile = false;
    return writeError.empty();
}

const std::string& Trace::WriteError() {
    return writeError;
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
    nlohmann::ordered_json line;
    line["frame"] = Time::frameCount();
    line["type"] = type;
    // Fields go in last, so one named frame or type replaces the value set above.
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    errno = 0;
    if (std::fputs(text.c_str(), traceFile) < 0 || std::fputc('\n', traceFile) == EOF) {
        NoteFailure();
    }
}

}  // namespace engine
