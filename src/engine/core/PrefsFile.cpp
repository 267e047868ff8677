#include "engine/core/PrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file).concat(suffix);
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::string Message(sqlite3* db, int rc) {
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// 0, or the errno of a rename that would have replaced an existing file
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // a file system without RENAME_NOREPLACE: a hard link cannot replace either
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// a file: URI for sqlite3_open_v2 with the characters URIs give a meaning escaped
std::string FileUri(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// one step of a statement that answers one row; SQLITE_ROW with text, or the error
int StepOneText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            text = t != nullptr ? t : "";
        }
    }
    sqlite3_finalize(st);
    return rc;
}

// reads every row once, so damage that a check misses shows before the game relies on it
int ScanRows(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, typeof(value) FROM prefs NOT INDEXED", -1,
                                &st, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// copies every row of source that can be read into a new rollback-journal store at target
int CopyReadableRows(const fs::path& source, const fs::path& target) {
    sqlite3* from = nullptr;
    if (sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(from);
        return 0;
    }
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(from, "SELECT key, type, value FROM prefs NOT INDEXED", -1, &read,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(read);
        sqlite3_close(from);
        return 0;
    }
    sqlite3* to = nullptr;
    sqlite3_stmt* write = nullptr;
    int copied = 0;
    bool ok =
        sqlite3_open_v2(target.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(to, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(to, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(to, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)", -1,
                           &write, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(read) == SQLITE_ROW) {
        if (sqlite3_column_type(read, 0) != SQLITE_TEXT ||
            sqlite3_column_type(read, 1) != SQLITE_TEXT) {
            continue;  // a row damaged past use
        }
        for (int i = 0; i < 3; ++i) {
            sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
        }
        ok = sqlite3_step(write) == SQLITE_DONE;
        sqlite3_reset(write);
        copied += ok ? 1 : 0;
    }
    sqlite3_finalize(write);
    sqlite3_finalize(read);
    sqlite3_close(from);
    ok = ok && sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(to);
    return ok ? copied : -1;
}

}  // namespace

PrefsFile::Verdict PrefsFile::Classify(int sqliteResult) {
    switch (sqliteResult & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Verdict::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Verdict::Locked;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Verdict::ReadOnly;
        case SQLITE_FULL:
            return Verdict::Full;
        default:
            return Verdict::Unreadable;
    }
}

bool PrefsFile::EnsureTable(sqlite3* db) {
    return sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3* PrefsFile::OpenMemory() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    EnsureTable(db);
    return db;
}

PrefsFile::Opened PrefsFile::OpenForWriting(const fs::path& file, int lockWaitMs) {
    Opened out;
    sqlite3* db = nullptr;
    const auto fail = [&](int rc) {
        out.verdict = Classify(rc);
        out.problem = Message(db, rc);
        sqlite3_close(db);
        return out;
    };
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        // SQLite opens a file it may not write read-only without saying so
        out.verdict = Verdict::ReadOnly;
        out.problem = "this user may not write the file";
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, lockWaitMs);
    std::string check;
    rc = StepOneText(db, "PRAGMA integrity_check(1)", check);
    if (rc != SQLITE_ROW) {
        return fail(rc);
    }
    if (check != "ok") {
        out.verdict = Verdict::Damaged;
        out.problem = check;
        sqlite3_close(db);
        return out;
    }
    out.verdict = Verdict::Usable;
    // WAL keeps readers and the writer apart; on a full disk the store stays as it is
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && Classify(rc) != Verdict::Full) {
        return fail(rc);
    }
    if (rc != SQLITE_OK) {
        out.verdict = Verdict::Full;
        out.problem = sqlite3_errmsg(db);
    }
    // a commit is in the log when it returns: a killed process loses nothing, and only the
    // checkpoints (on their own thread) wait for the disk
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && Classify(rc) != Verdict::Full) {
        return fail(rc);
    }
    out.tableReady = rc == SQLITE_OK;
    if (!out.tableReady) {
        out.verdict = Verdict::Full;
        out.problem = sqlite3_errmsg(db);
        out.db = db;
        return out;
    }
    rc = ScanRows(db);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    out.db = db;
    return out;
}

sqlite3* PrefsFile::ReadIntoMemory(const fs::path& file, bool mayBeStale, std::string& problem) {
    // "immutable" reads a WAL store whose folder may not be written, where
    // SQLite cannot make its shared-memory file; it is tried last
    const std::string uris[] = {FileUri(file, "?mode=ro"), FileUri(file, "?immutable=1")};
    for (const std::string& uri : uris) {
        if (!mayBeStale && uri.find("immutable") != std::string::npos) {
            break;
        }
        sqlite3* disk = nullptr;
        int rc =
            sqlite3_open_v2(uri.c_str(), &disk, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3* memory = nullptr;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(disk, 200);
            sqlite3_open(":memory:", &memory);
            sqlite3_backup* copy = sqlite3_backup_init(memory, "main", disk, "main");
            rc = copy != nullptr ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(memory);
            sqlite3_backup_finish(copy);
            if (rc == SQLITE_DONE) {
                rc = ScanRows(memory);
                if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_ERROR) {  // no table yet
                    EnsureTable(memory);
                    sqlite3_close(disk);
                    return memory;
                }
            }
        }
        problem = Message(disk, rc);
        sqlite3_close(memory);
        sqlite3_close(disk);
    }
    return nullptr;
}

PrefsFile::SetAsideResult PrefsFile::SetAside(const fs::path& file) {
    SetAsideResult out;
    const fs::path salvage = WithSuffix(file, ".salvage");
    std::error_code ec;
    fs::remove(salvage, ec);
    fs::remove(WithSuffix(salvage, "-journal"), ec);
    // the readable values go to a store of their own first, so a process killed
    // at any point leaves the damaged file or a finished new store in place
    const int recovered = CopyReadableRows(file, salvage);
    if (recovered <= 0) {
        fs::remove(salvage, ec);
    }
    const std::string stamp = UtcStamp();
    for (int n = 1; n < 1000 && out.aside.empty(); ++n) {
        const fs::path aside =
            WithSuffix(file, ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : ""));
        if (fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec)) {
            continue;
        }
        // the -wal holds part of the store: it moves first, and back if the store cannot follow
        const fs::path wal = WithSuffix(file, "-wal");
        const bool hasWal = fs::exists(wal, ec);
        int error = hasWal ? RenameNoReplace(wal, WithSuffix(aside, "-wal")) : 0;
        if (error == 0) {
            error = RenameNoReplace(file, aside);
            if (error != 0 && hasWal) {
                RenameNoReplace(WithSuffix(aside, "-wal"), wal);
            }
        }
        if (error == EEXIST) {
            continue;  // another file took the name meanwhile
        }
        if (error != 0) {
            out.problem = std::strerror(error);
            fs::remove(salvage, ec);
            return out;
        }
        out.aside = aside;
    }
    if (out.aside.empty()) {
        out.problem = "no free name to keep it under";
        fs::remove(salvage, ec);
        return out;
    }
    fs::remove(WithSuffix(file, "-shm"), ec);
    if (recovered > 0 && RenameNoReplace(salvage, file) == 0) {
        out.recovered = recovered;
    }
    SyncFolder(file.parent_path());
    return out;
}

void PrefsFile::FinishInterruptedSetAside(const fs::path& file) {
    const fs::path salvage = WithSuffix(file, ".salvage");
    std::error_code ec;
    if (!fs::exists(salvage, ec)) {
        return;
    }
    if (fs::exists(file, ec)) {
        // killed before the damaged file moved: it is set aside again from the start
        fs::remove(salvage, ec);
        fs::remove(WithSuffix(salvage, "-journal"), ec);
    } else if (!fs::exists(WithSuffix(salvage, "-journal"), ec)) {
        RenameNoReplace(salvage, file);  // killed between the two renames
        SyncFolder(file.parent_path());
    }
}

}  // namespace engine
