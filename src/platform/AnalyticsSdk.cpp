/*
 * Appends event names to one process-wide list and echoes them to the log; loggedEvents returns
 * that live list by reference, so Reset empties it for its holders too.
 */
#include "platform/AnalyticsSdk.h"

#include "engine/core/Debug.h"

namespace platform {
namespace {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

}  // namespace

void AnalyticsSdk::LogEvent(std::string_view name) {
    Events().emplace_back(name);
    engine::Debug::Log("analytics: event " + std::string(name));
}

const std::vector<std::string>& AnalyticsSdk::loggedEvents() {
    return Events();
}

void AnalyticsSdk::Reset() {
    Events().clear();
}

}  // namespace platform
