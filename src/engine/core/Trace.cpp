#include "engine/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// the run's trace file; the runtime closes it when it ends
struct TraceFile {
    static constexpr int kRuntimeRank = 0;
    static constexpr const char* kRuntimeName = "trace";
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool owned = false;
    // the first write that failed since Open, in words ("" while all went well)
    std::string writeError;

    void NoteFailure() {
        if (writeError.empty()) {
            writeError = std::strerror(errno != 0 ? errno : EIO);
        }
    }
    void CloseLocked() {
        if (file != nullptr) {
            errno = 0;
            if (std::fflush(file) != 0 || std::ferror(file) != 0) {
                NoteFailure();
            }
            if (owned && std::fclose(file) != 0) {
                NoteFailure();
            }
        }
        file = nullptr;
        owned = false;
    }
    ~TraceFile() { CloseLocked(); }
};

}  // namespace

bool Trace::Open(const std::string& path, bool append) {
    TraceFile& t = Runtime::Part<TraceFile>();
    std::lock_guard lock(t.mutex);
    t.CloseLocked();
    t.writeError.clear();
    if (path.empty()) {
        return true;
    }
    if (path == "-") {
        t.file = stdout;
        t.owned = false;
        return true;
    }
    t.file = std::fopen(path.c_str(), append ? "a" : "w");
    t.owned = t.file != nullptr;
    return t.file != nullptr;
}

bool Trace::Close() {
    TraceFile* t = Runtime::FindPart<TraceFile>();
    if (t == nullptr) {
        return true;
    }
    std::lock_guard lock(t->mutex);
    t->CloseLocked();
    return t->writeError.empty();
}

const std::string& Trace::WriteError() {
    static const std::string none;
    const TraceFile* t = Runtime::FindPart<TraceFile>();
    return t != nullptr ? t->writeError : none;
}

bool Trace::IsOpen() {
    TraceFile* t = Runtime::FindPart<TraceFile>();
    if (t == nullptr) {
        return false;
    }
    std::lock_guard lock(t->mutex);
    return t->file != nullptr;
}

void Trace::Emit(std::string_view type, const nlohmann::ordered_json& fields) {
    TraceFile* t = Runtime::FindPart<TraceFile>();  // the log writes outside a runtime too
    if (t == nullptr) {
        return;
    }
    std::lock_guard lock(t->mutex);
    if (t->file == nullptr) {
        return;
    }
    nlohmann::ordered_json line;
    line["frame"] = Time::frameCountOrZero();
    line["type"] = type;
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    errno = 0;
    if (std::fputs(text.c_str(), t->file) < 0 || std::fputc('\n', t->file) == EOF) {
        t->NoteFailure();
    }
}

}  // namespace engine
