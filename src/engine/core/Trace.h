#pragma once
// The headless trace: one JSON object per line, each with "frame" and "type".
// Nothing in it depends on the wall clock, so the same seed, script and frame
// count give a byte-identical file.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Trace {
public:
    /// "-" writes to stdout; an empty path turns the trace off.
    static bool Open(const std::string& path);
    /// Flushes and closes; false when any line since Open could not be written
    /// (WriteError() then says why, e.g. "No space left on device").
    static bool Close();
    static const std::string& WriteError();
    static bool IsOpen();
    /// Writes {"frame": current frame, "type": type, ...fields}. Thread-safe.
    static void Emit(std::string_view type, const nlohmann::ordered_json& fields);
};

}  // namespace engine
