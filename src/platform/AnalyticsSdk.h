#pragma once
// Stand-in for the analytics SDK: it takes events and writes each one to the
// log ("analytics: event vondrel_launched"); nothing leaves the machine.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnalyticsSdk {
public:
    /// Logs an event without parameters.
    static void LogEvent(std::string_view name);
    /// Every event logged in this process, oldest first (tests, the debug panel).
    static const std::vector<std::string>& loggedEvents();
    /// Tests: forget the events.
    static void Reset();
};

}  // namespace platform
