#pragma once
// Copies the preference store's write-ahead log back into prefs.sqlite on a
// thread of its own, so the main thread's commits only append to the log and
// never wait for the disk to sync. Used by PlayerPrefs only.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class PrefsCheckpointer {
public:
    /// Log pages after which a commit asks for a checkpoint.
    static constexpr int kPagesBeforeCheckpoint = 256;

    /// Takes over the checkpoints of writer, a connection to file, and what its writes do
    /// when the file is locked: another program's lock is waited for up to foreignLockWaitMs.
    PrefsCheckpointer(sqlite3* writer, const std::filesystem::path& file, int foreignLockWaitMs);
    /// Lets the last asked checkpoint finish and closes the thread's connection.
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    /// Gives the writer back its lock handling after a caller replaced it: a write waits in
    /// short steps while this thread starts the log over, and for another program's lock as
    /// long as opening the store would.
    void HandleWriterLocks();
    /// Checkpoints run so far (tests).
    int checkpoints() const;

private:
    static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);
    static int OnWriterBusy(void* self, int attempts);
    void Run(std::filesystem::path file);
    void StartLogOver(sqlite3* db);

    sqlite3* writer_;
    int foreignLockWaitMs_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    int checkpoints_ = 0;
    // true while this thread holds the write lock to start the log over
    std::atomic<bool> restarting_{false};
    std::thread thread_;
};

}  // namespace engine
