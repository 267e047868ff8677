/*
 * Keeps the event names in one list held by engine::Runtime, which LogEvent appends to before
 * writing the log line.
 */
#include "platform/AnalyticsSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace platform {
namespace {

// the events this run logged
struct LoggedEvents {
    static constexpr int kRuntimeRank = 50;
    static constexpr const char* kRuntimeName = "analytics";
    std::vector<std::string> names;
};

std::vector<std::string>& Events() {
    return engine::Runtime::Part<LoggedEvents>().names;
}

}  // namespace

void AnalyticsSdk::LogEvent(std::string_view name) {
    Events().emplace_back(name);
    engine::Debug::Log("analytics: event " + std::string(name));
}

const std::vector<std::string>& AnalyticsSdk::loggedEvents() {
    // Hands out the live list, not a copy: later events appear in it and Reset empties it.
    return Events();
}

void AnalyticsSdk::Reset() {
    Events().clear();
}

}  // namespace platform
