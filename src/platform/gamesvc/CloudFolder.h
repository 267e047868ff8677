#pragma once
// The folder the cloud stand-ins keep their state in: --cloud-dir, else
// <data folder>/cloud. It sits outside the preference store, so resetting
// preferences leaves it alone, and two installations given one folder see each
// other's saves. Files are written whole to a temporary file in the same folder
// and renamed over the old one, so a kill never leaves a torn copy.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class CloudFolder {
public:
    /// The cloud folder of this run (empty outside a run without a data folder).
    static std::filesystem::path Path();
    /// Writes bytes to file (creating its folders) through a temporary file and a
    /// rename; false and a log line when any step fails, the old file then stays.
    static bool WriteAtomically(const std::filesystem::path& file, const std::string& bytes);
    /// The file's bytes, or nothing when it is missing, unreadable or over maxBytes.
    static std::optional<std::string> Read(const std::filesystem::path& file,
                                           std::size_t maxBytes = kMaxFileBytes);

    static constexpr std::size_t kMaxFileBytes = 4u << 20;
};

}  // namespace platform
