#include "engine/core/PrefsCheckpointer.h"

#include <sqlite3.h>

namespace engine {

PrefsCheckpointer::PrefsCheckpointer(sqlite3* writer, const std::filesystem::path& file)
    : writer_(writer) {
    // replaces SQLite's own checkpoint on commit, which would sync on the writer's thread
    sqlite3_wal_hook(writer_, &PrefsCheckpointer::OnCommit, this);
    thread_ = std::thread(&PrefsCheckpointer::Run, this, file);
}

PrefsCheckpointer::~PrefsCheckpointer() {
    sqlite3_wal_hook(writer_, nullptr, nullptr);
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
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        lock.lock();
        ++checkpoints_;
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace engine
