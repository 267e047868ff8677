#pragma once
// The installation's unique id: 128 random bits as 32 lower-case hex digits,
// made the first time it is asked for and kept in the data folder as the file
// "device-id" (the id and a newline). The file is written atomically (a
// temporary file, flushed, then renamed over), so a crash leaves the old id or
// the new one. A missing or malformed file gets a new id; the old text is kept
// aside as "device-id.damaged" for support. When the folder cannot be written the
// id lives in memory for the rest of the process and the log says so.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DeviceId {
public:
    static constexpr const char* kFileName = "device-id";

    /// The id kept in dataDir, made and stored when missing or malformed.
    static std::string LoadOrCreate(const std::filesystem::path& dataDir);
    /// True for exactly 32 lower-case hex digits.
    static bool IsValid(std::string_view id);
    /// 32 lower-case hex digits from the system's random source.
    static std::string Generate();
};

}  // namespace engine
