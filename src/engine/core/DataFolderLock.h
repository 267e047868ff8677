#pragma once
// One running game per data folder: a lock on the file "vondrel.lock" in it,
// holding the process id of the game that has it. The lock ends with the
// process, however it ends, so a killed game never leaves the folder locked.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock() { Release(); }

    /// Takes the folder. False when another process holds it; holder then names
    /// it ("process 4242 (vondrel)"). A folder where not even the lock file can
    /// be opened is taken without a lock: nothing can be written to it anyway.
    bool Acquire(const std::filesystem::path& dataDir, std::string& holder);
    void Release();

    static constexpr const char* fileName = "vondrel.lock";

private:
    int fd_ = -1;
};

}  // namespace engine
