#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace engine {
namespace {

// "process N (name)" from the pid the holder wrote into the lock file
std::string DescribeHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    const int pid = n > 0 ? std::atoi(text) : 0;
    if (pid <= 0) {
        return "another process";
    }
    std::string name;
    std::ifstream(std::filesystem::path("/proc") / std::to_string(pid) / "comm") >> name;
    return "process " + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

bool DataFolderLock::Acquire(const std::filesystem::path& dataDir, std::string& holder) {
    Release();
    const std::filesystem::path file = dataDir / fileName;
    bool writable = true;
    // flock locks belong to this open file: a second open in the same process conflicts too
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        writable = false;
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        holder = errno == EWOULDBLOCK ? DescribeHolder(fd) : "another process";
        ::close(fd);
        return false;
    }
    if (writable) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) {
            (void)!::pwrite(fd, pid.data(), pid.size(), 0);
        }
    }
    fd_ = fd;
    return true;
}

void DataFolderLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace engine
