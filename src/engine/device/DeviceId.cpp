/*
 * Reads the stored id and accepts it only in the exact form this code writes. Otherwise a damaged
 * file is moved aside, a new id is generated and written through a temporary file, and an id held
 * in memory serves when storing fails.
 */
#include "engine/device/DeviceId.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// the first 64 bytes are plenty to tell a valid file from a damaged one
std::string ReadHead(const std::filesystem::path& file, bool& exists) {
    std::ifstream in(file, std::ios::binary);
    exists = static_cast<bool>(in);
    std::string text(64, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than 64 bytes sets the stream's fail state, but gcount still tells how much
    // arrived: 33 for an id and newline, 0 when the file did not open.
    text.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    return text;
}

// The temporary file sits beside the target because rename cannot cross file systems, and the
// process id in its name keeps two processes from writing the same one.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temp =
        std::filesystem::path(file).concat(".tmp-" + std::to_string(::getpid()));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file. A short write counts as failure, and the old file stays untouched.
    const bool synced = written && ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // make the rename itself durable
    if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

bool DeviceId::IsValid(std::string_view id) {
    if (id.size() != 32) {
        return false;
    }
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string DeviceId::Generate() {
    std::random_device source;
    std::string id;
    // Eight digits and the terminating zero. Four padded draws make 32 digits; a draw of 0x1f
    // becomes "0000001f".
    char part[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        id += part;
    }
    return id;
}

std::string DeviceId::LoadOrCreate(const std::filesystem::path& dataDir) {
    // one id for the whole process when nothing can be stored
    static const std::string memoryId = Generate();
    if (dataDir.empty()) {
        Debug::LogWarning("device id: no data folder; using an id that lasts this run only");
        return memoryId;
    }
    const std::filesystem::path file = dataDir / kFileName;
    bool exists = false;
    const std::string head = ReadHead(file, exists);
    const std::string_view stored = std::string_view(head).substr(0, head.find('\n'));
    // Allows the 32 digits alone or with one newline. Anything more, such as a carriage return or
    // a second line, marks the file as damaged.
    if (IsValid(stored) && (head.size() == 32 || head == std::string(stored) + "\n")) {
        return std::string(stored);
    }
    std::error_code ec;
    if (exists) {
        Debug::LogWarning("device id: " + file.string() +
                          " is damaged; kept as device-id.damaged, a new id is made");
        std::filesystem::rename(file, dataDir / "device-id.damaged", ec);
    }
    const std::string id = Generate();
    // The error code keeps this from throwing; a folder that could not be made shows up as a
    // failed write just below.
    std::filesystem::create_directories(dataDir, ec);
    if (!WriteAtomically(file, id + "\n")) {
        Debug::LogWarning("device id: cannot write " + file.string() +
                          "; using an id that lasts this run only");
        // Returns the process-wide id, not the one just generated, so repeated calls agree while
        // the folder cannot be written.
        return memoryId;
    }
    return id;
}

}  // namespace engine
