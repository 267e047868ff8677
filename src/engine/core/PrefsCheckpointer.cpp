#include "engine/core/PrefsCheckpointer.h"

#include <sqlite3.h>

#include <chrono>
#include <string>

namespace engine {
namespace {

// how long a write waits for this thread to start the log over before it fails: far more
// than one small write and a sync take, so only a disk that stopped answering ends it
constexpr int kRestartWaitAttempts = 20000;  // of about 50 µs each
constexpr auto kRestartWaitStep = std::chrono::microseconds(50);
constexpr auto kForeignWaitStep = std::chrono::milliseconds(1);

}  // namespace

PrefsCheckpointer::PrefsCheckpointer(sqlite3* writer, const std::filesystem::path& file,
                                     int foreignLockWaitMs)
    : writer_(writer), foreignLockWaitMs_(foreignLockWaitMs) {
    // replaces SQLite's own checkpoint on commit, which would sync on the writer's thread
    sqlite3_wal_hook(writer_, &PrefsCheckpointer::OnCommit, this);
    HandleWriterLocks();
    thread_ = std::thread(&PrefsCheckpointer::Run, this, file);
}

void PrefsCheckpointer::HandleWriterLocks() {
    sqlite3_busy_handler(writer_, &PrefsCheckpointer::OnWriterBusy, this);
}

int PrefsCheckpointer::OnWriterBusy(void* self, int attempts) {
    const auto* me = static_cast<PrefsCheckpointer*>(self);
    if (me->restarting_.load()) {
        // this thread's own short commit: worth waiting for in small steps
        if (attempts >= kRestartWaitAttempts) {
            return 0;
        }
        std::this_thread::sleep_for(kRestartWaitStep);
        return 1;
    }
    // another program's lock (someone inspecting the store): waiting as long as opening the
    // store would keeps a settings write that comes once from being lost; a ride never meets it
    if (attempts >= me->foreignLockWaitMs_) {
        return 0;
    }
    std::this_thread::sleep_for(kForeignWaitStep);
    return 1;
}

PrefsCheckpointer::~PrefsCheckpointer() {
    sqlite3_wal_hook(writer_, nullptr, nullptr);
    sqlite3_busy_handler(writer_, nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

int PrefsCheckpointer::checkpoints() const {
    std::lock_guard lock(mutex_);
    return checkpoints_;
}

int PrefsCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kPagesBeforeCheckpoint) {
        auto* me = static_cast<PrefsCheckpointer*>(self);
        {
            std::lock_guard lock(me->mutex_);
            me->wanted_ = true;
        }
        me->wake_.notify_one();
    }
    return SQLITE_OK;
}

void PrefsCheckpointer::Run(std::filesystem::path file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;  // the log then grows until the writer closes, which checkpoints it
    }
    if (db != nullptr) {
        sqlite3_busy_timeout(db, 100);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return wanted_ || stopping_; });
        if (!wanted_) {
            break;
        }
        wanted_ = false;
        lock.unlock();
        if (db != nullptr) {
            // PASSIVE copies what no reader still needs and never blocks the writer; a
            // failure (a full disk) leaves the log in place for the next try
            int logFrames = 0;
            int copiedFrames = 0;
            if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                          &copiedFrames) == SQLITE_OK &&
                logFrames > 0 && copiedFrames == logFrames) {
                StartLogOver(db);
            }
        }
        lock.lock();
        ++checkpoints_;
    }
    lock.unlock();
    sqlite3_close(db);
}

void PrefsCheckpointer::StartLogOver(sqlite3* db) {
    // The first commit after a whole log was copied back starts the log over, and SQLite
    // syncs the log's new header before that commit's pages follow it. A commit of this
    // thread's takes that sync off the writer: it rewrites the file's user_version as it is.
    restarting_.store(true);
    sqlite3_busy_timeout(db, 0);  // the writer is saving: it starts the log over itself
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        int version = 0;
        bool ok = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
                  sqlite3_step(read) == SQLITE_ROW;
        if (ok) {
            version = sqlite3_column_int(read, 0);
        }
        sqlite3_finalize(read);
        const std::string write = "PRAGMA user_version=" + std::to_string(version);
        ok = ok && sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, 100);
    restarting_.store(false);
}

}  // namespace engine
