/*
 * Keeps typed values under text keys in an SQLite table, through one connection in a shared Store
 * whose mutex the reads and writes take. Open decides what stands behind it: the writable file, a
 * copy in memory of a file that can only be read, or a fresh database in memory. Setters go
 * through Write and getters through Read, and both run their SQL through Statement, which cleans
 * up on each way out. Writes hand their outcome to Report, so true means stored in the writable
 * file, not merely in memory.
 */
#include "engine/core/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PrefsCheckpointer.h"
#include "engine/core/PrefsFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

struct Store {
    static constexpr int kRuntimeRank = 10;
    static constexpr const char* kRuntimeName = "preferences";
    sqlite3* db = nullptr;
    PlayerPrefs::Access access = PlayerPrefs::Access::Unavailable;
    bool tableReady = false;
    std::string problem;
    std::filesystem::path folder;
    // writes that failed in a row on a writable store, for the line when they work again
    int failedWrites = 0;
    std::mutex mutex;
    // present while writes go to a file: the log is copied back off the main thread
    std::unique_ptr<PrefsCheckpointer> checkpointer;
    // the write every save runs, prepared once per connection
    sqlite3_stmt* upsert = nullptr;
    // The order matters: the checkpointer was built on this connection and goes first, and
    // sqlite3_close refuses to close a connection that still has an unfinalized statement. Null
    // pointers are fine for both SQLite calls.
    ~Store() {
        checkpointer.reset();
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    /// Closes the connection and what was prepared on it.
    void CloseDb() {
        sqlite3_finalize(upsert);
        // A statement belongs to the connection it was prepared on. Cleared here, it is prepared
        // again by the first write on the next connection.
        upsert = nullptr;
        sqlite3_close(db);
        db = nullptr;
    }
};

Store& Get() {
    return Runtime::Part<Store>();
}

// Counts successful writes to a writable store, deletions and renames included. It is atomic so
// that committedWrites can read it without the mutex; relaxed order is enough because no other
// data depends on it.
std::atomic<std::uint64_t> committed{0};

// Puts a database in memory behind the store: the copy given as db, or a new one when db is null.
// The access passed in is never Writable, so Report answers false for whatever is written to it.
void UseMemory(Store& s, sqlite3* db, PlayerPrefs::Access access, std::string problem) {
    s.db = db != nullptr ? db : PrefsFile::OpenMemory();
    s.access = access;
    s.tableReady = true;
    s.problem = std::move(problem);
}

// a statement that reports its own failure; prepare errors surface as the step's
class Statement {
public:
    /// With a cache, runs the statement kept there, preparing it there the first time.
    Statement(sqlite3* db, const char* sql, sqlite3_stmt** cache = nullptr)
        : db_(db), kept_(cache != nullptr) {
        if (cache == nullptr) {
            prepared_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr);
            return;
        }
        // The persistent flag tells SQLite that the statement will be kept and reused. If
        // preparing fails, SQLite leaves the cache null, so the next call tries again.
        prepared_ = *cache != nullptr ? SQLITE_OK
                                      : sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT,
                                                           cache, nullptr);
        st_ = *cache;
    }
    // A copy would finalize or reset the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        // A kept statement is only reset, which ends its run and makes it ready for the next one;
        // the Store finalizes it before closing the connection.
        if (!kept_) {
            sqlite3_finalize(st_);
        } else if (st_ != nullptr) {
            sqlite3_reset(st_);
            sqlite3_clear_bindings(st_);  // no bound text outlives the call
        }
    }
    // After a failed prepare st_ is null and the bind only returns an error, so callers need no
    // check of their own before Step.
    void BindText(int index, std::string_view text) {
        // the text outlives the statement's use of it: it is reset or finalized before the call
        // that bound it returns
        sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    sqlite3_stmt* get() { return st_; }
    /// SQLITE_ROW, SQLITE_DONE or the error.
    int Step() { return prepared_ == SQLITE_OK ? sqlite3_step(st_) : prepared_; }
    // SQLite keeps one message per connection, so read it before making another call on the same
    // connection.
    std::string Error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    bool kept_ = false;
    int prepared_;
};

using Value = std::variant<std::monostate, long long, double, std::string>;

// runs one writing statement (the one kept in cache when given); the error text, or "" when it
// is on disk
template <class Bind>
std::string RunWrite(Store& s, const char* sql, Bind bind, int* changes = nullptr,
                     sqlite3_stmt** cache = nullptr) {
    // A store can be opened without its table being ready; creating it is tried before each write
    // until it succeeds once.
    if (!s.tableReady) {
        s.tableReady = PrefsFile::EnsureTable(s.db);
    }
    Statement st(s.db, sql, cache);
    bind(st);
    const int rc = st.Step();
    // These statements return no rows, so SQLITE_DONE is the one good result. With no transaction
    // open, SQLite commits within the step, so a failed commit shows up here as well.
    if (rc != SQLITE_DONE) {
        return st.Error();
    }
    if (changes != nullptr) {
        *changes = sqlite3_changes(s.db);
    }
    return {};
}

// the outcome of a write on the log: every failure on a writable store, and when writing works
// again
bool Report(Store& s, std::string_view what, const std::string& error) {
    // The SQL may well have succeeded on a store in memory, but nothing was kept on disk, so the
    // answer is false and the write is not counted.
    if (s.access != PlayerPrefs::Access::Writable) {
        return false;  // said once when the store was opened
    }
    if (!error.empty()) {
        ++s.failedWrites;
        Debug::LogError("preferences: could not store " + std::string(what) + " (" + error +
                        "); what is on disk stays as it was");
        return false;
    }
    committed.fetch_add(1, std::memory_order_relaxed);
    // Three failures followed by a success log one line with the number 3, and the count starts
    // again from 0.
    if (s.failedWrites > 0) {
        Debug::Log("preferences: storing works again after " + std::to_string(s.failedWrites) +
                   " failed writes");
        s.failedWrites = 0;
    }
    return true;
}

// what a write stores; a text is bound where it lies, without a copy
using Written = std::variant<long long, double, std::string_view>;

bool Write(std::string_view key, const char* type, const Written& value) {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    // A write before Open or after Close gets a store in memory instead of a null connection; the
    // caller still gets false.
    if (s.db == nullptr) {
        UseMemory(s, nullptr, PlayerPrefs::Access::Unavailable, "the store is not open");
    }
    const std::string error = RunWrite(
        s, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
        [&](Statement& st) {
            st.BindText(1, key);
            st.BindText(2, type);
            if (const auto* i = std::get_if<long long>(&value)) {
                sqlite3_bind_int64(st.get(), 3, *i);
            } else if (const auto* d = std::get_if<double>(&value)) {
                sqlite3_bind_double(st.get(), 3, *d);
            } else {
                st.BindText(3, std::get<std::string_view>(value));
            }
        },
        nullptr, &s.upsert);
    const bool onDisk = Report(s, "\"" + std::string(key) + "\"", error);
    if (Trace::IsOpen()) {  // a save's text is copied into the line only when there is one
        nlohmann::ordered_json fields = {{"key", key}};
        std::visit([&](const auto& v) { fields["value"] = v; }, value);
        // An empty error with onDisk false means that the SQL worked on a store in memory; the
        // reason is then why that store is not writable.
        if (!onDisk) {
            fields["error"] = error.empty() ? s.problem : error;
        }
        Trace::Emit("pref", fields);
    }
    return onDisk;
}

// type and value of a key, or monostate
Value Read(std::string_view key) {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    // The empty result makes each getter answer its default.
    if (s.db == nullptr) {
        return {};
    }
    Statement st(s.db, "SELECT type, value FROM prefs WHERE key = ?");
    st.BindText(1, key);
    Value result;
    const int rc = st.Step();
    if (rc == SQLITE_ROW) {
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        const std::string type = typeText != nullptr ? typeText : "";
        // The type column decides how the value is read. A type other than these three leaves the
        // result empty, as if the key were not there.
        if (type == "int") {
            result = static_cast<long long>(sqlite3_column_int64(st.get(), 1));
        } else if (type == "float") {
            result = sqlite3_column_double(st.get(), 1);
        } else if (type == "string") {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
            // The length comes from SQLite, so a text with zero bytes inside is kept whole. It is
            // asked for after sqlite3_column_text, which may convert the value and so change its
            // length.
            result = std::string(text != nullptr ? text : "",
                                 static_cast<size_t>(sqlite3_column_bytes(st.get(), 1)));
        }
    } else if (rc != SQLITE_DONE) {
        Debug::LogError("preferences: could not read \"" + std::string(key) + "\" (" + st.Error() +
                        ")");
    }
    return result;
}

}  // namespace

// Returns true only when values will be kept in the file. On false the store still has a database
// in memory, so the getters and setters go on working for the session.
bool PlayerPrefs::Open(const std::filesystem::path& dataDir, int lockWaitMs) {
    // Close takes the mutex itself, so it has to run before the lock below: a std::mutex cannot be
    // locked twice by one thread.
    Close();
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    // With an error code this does not throw; whether the folder can be used is left to the
    // opening of the file.
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / "prefs.sqlite";
    s.folder = dataDir;
    PrefsFile::FinishInterruptedSetAside(file);
    PrefsFile::Opened opened = PrefsFile::OpenForWriting(file, lockWaitMs);
    if (opened.verdict == PrefsFile::Verdict::Damaged) {
        const PrefsFile::SetAsideResult kept = PrefsFile::SetAside(file);
        // No path means that the damaged file is still in place. It is not opened for writing
        // again, and the session runs in memory.
        if (kept.aside.empty()) {
            Debug::LogError("preferences: " + file.string() + " is damaged (" + opened.problem +
                            ") and could not be set aside (" + kept.problem +
                            "); it is left as it is, and settings and progress cannot be kept "
                            "this session");
            UseMemory(s, nullptr, Access::Unavailable,
                      "the store is damaged and could not be set aside");
            return false;
        }
        Debug::LogError("preferences: " + file.string() + " is damaged (" + opened.problem +
                        "); kept it as " + kept.aside.string() + ", carried " +
                        std::to_string(kept.recovered) +
                        " readable values from it into a new store");
        // Tried once only: if this open finds damage again, the switch falls through to the memory
        // path instead of setting a second file aside.
        opened = PrefsFile::OpenForWriting(file, lockWaitMs);
    }
    switch (opened.verdict) {
        case PrefsFile::Verdict::Usable:
        case PrefsFile::Verdict::Full:
            s.db = opened.db;
            // the checkpointer says how long a write waits for a lock: briefly for its own
            // thread, as long as this open did for another program's
            s.checkpointer = std::make_unique<PrefsCheckpointer>(s.db, file, lockWaitMs);
            s.access = Access::Writable;
            s.tableReady = opened.tableReady;
            s.problem.clear();
            if (opened.verdict == PrefsFile::Verdict::Full) {
                Debug::LogError("preferences: " + file.string() + " (" + opened.problem +
                                "): nothing is deleted; each write is tried and says whether "
                                "it was stored");
            }
            return true;
        case PrefsFile::Verdict::Locked:
        case PrefsFile::Verdict::ReadOnly:
        case PrefsFile::Verdict::Unreadable:
        case PrefsFile::Verdict::Damaged:
            break;
    }
    const bool locked = opened.verdict == PrefsFile::Verdict::Locked;
    const std::string why = locked ? "another program holds " + file.string() + " locked"
                                   : file.string() + " cannot be written (" + opened.problem + ")";
    std::string readProblem;
    // Damaged at this point means that the second open failed as well; such a file is not read at
    // all.
    sqlite3* copy = opened.verdict == PrefsFile::Verdict::Damaged
                        ? nullptr
                        : PrefsFile::ReadIntoMemory(file, !locked, readProblem);
    if (copy == nullptr) {
        Debug::LogError("preferences: " + why + ", and it cannot be read (" + readProblem +
                        "); the game starts without its settings and progress, and nothing "
                        "can be kept until it is free");
        UseMemory(s, nullptr, Access::Unavailable, why);
        return false;
    }
    Debug::LogError("preferences: " + why +
                    "; settings and progress are loaded, but nothing can be kept until the "
                    "folder is writable");
    // Getters see the loaded values, while setters change only this copy and answer false.
    UseMemory(s, copy, Access::ReadOnly, why);
    return false;
}

// Afterwards reads find nothing until Open, or a write, gives the store a database again. The
// folder is kept. The checkpointer has to go before the connection it works on.
void PlayerPrefs::Close() {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    s.checkpointer.reset();
    s.CloseDb();
    s.access = Access::Unavailable;
    s.problem.clear();
    s.failedWrites = 0;
}

bool PlayerPrefs::isPersistent() {
    return Get().access == Access::Writable;
}

PlayerPrefs::Access PlayerPrefs::access() {
    return Get().access;
}

const std::string& PlayerPrefs::problem() {
    return Get().problem;
}

const std::filesystem::path& PlayerPrefs::folder() {
    return Get().folder;
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return Write(key, "int", static_cast<long long>(value));
}
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return Write(key, "float", static_cast<double>(value));
}
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Write(key, "string", value);
}

// The stored type has to match: a value written by SetFloat gives defaultValue here, without
// conversion. The other two getters follow the same rule.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Value v = Read(key);
    const auto* i = std::get_if<long long>(&v);
    return i != nullptr ? static_cast<int>(*i) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Value v = Read(key);
    const auto* d = std::get_if<double>(&v);
    return d != nullptr ? static_cast<float>(*d) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Value v = Read(key);
    const auto* t = std::get_if<std::string>(&v);
    return t != nullptr ? *t : std::string(defaultValue);
}

// An entry that cannot be read counts as missing here; Describe tells the two apart. The value
// itself is not loaded.
bool PlayerPrefs::HasKey(std::string_view key) {
    return Describe(key).state == Entry::State::Present;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    if (s.db != nullptr) {
        // Deleting a key that is not there is no error to SQLite, so it is reported and counted
        // like any other write.
        Report(s, "the deletion of \"" + std::string(key) + "\"",
               RunWrite(s, "DELETE FROM prefs WHERE key = ?",
                        [&](Statement& st) { st.BindText(1, key); }));
    }
}

void PlayerPrefs::DeleteAll() {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    if (s.db != nullptr) {
        Report(s, "the deletion of every value",
               RunWrite(s, "DELETE FROM prefs", [](Statement&) {}));
    }
}

// Nothing is left to do: every setter has run its statement and reported the outcome before it
// returns.
void PlayerPrefs::Save() {}

std::uint64_t PlayerPrefs::committedWrites() {
    return committed.load(std::memory_order_relaxed);
}

PlayerPrefs::Entry PlayerPrefs::Describe(std::string_view key) {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    Entry entry;
    if (s.db == nullptr) {
        return entry;
    }
    // typeof() and the blob handle's size tell the length without loading the value
    Statement st(s.db, "SELECT rowid, type, typeof(value) FROM prefs WHERE key = ?");
    st.BindText(1, key);
    const int rc = st.Step();
    // No row: the entry goes back as it was constructed.
    if (rc == SQLITE_DONE) {
        return entry;
    }
    if (rc != SQLITE_ROW) {
        entry.state = Entry::State::Unreadable;
        entry.problem = st.Error();
        return entry;
    }
    entry.state = Entry::State::Present;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
    entry.type = type != nullptr ? type : "";
    const std::string storage = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2));
    // SQLite opens a blob handle only on text and blob values. For a number bytes keeps its
    // initial value.
    if (storage == "text" || storage == "blob") {
        sqlite3_blob* blob = nullptr;
        if (sqlite3_blob_open(s.db, "main", "prefs", "value", sqlite3_column_int64(st.get(), 0), 0,
                              &blob) == SQLITE_OK) {
            entry.bytes = sqlite3_blob_bytes(blob);
        } else {
            entry.state = Entry::State::Unreadable;
            entry.problem = sqlite3_errmsg(s.db);
        }
        // Closing a null handle does nothing, so this also serves the failed open.
        sqlite3_blob_close(blob);
    }
    return entry;
}

// Renames without loading the value. The mutex is held from the check to the update, so no other
// thread can take the new name through this class in between. Renaming a key to itself answers
// false, because the name is in use.
bool PlayerPrefs::RenameKey(std::string_view from, std::string_view to) {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    if (s.db == nullptr) {
        return false;
    }
    {
        // The block ends this query before the update runs.
        Statement taken(s.db, "SELECT 1 FROM prefs WHERE key = ?");
        taken.BindText(1, to);
        if (taken.Step() == SQLITE_ROW) {
            return false;  // a name in use is no failure: the caller tries another
        }
    }
    int changes = 0;
    const std::string error = RunWrite(
        s, "UPDATE prefs SET key = ?2 WHERE key = ?1",
        [&](Statement& st) {
            st.BindText(1, from);
            st.BindText(2, to);
        },
        &changes);
    // An update that matches no row succeeds with 0 changes; it is neither logged nor counted.
    if (error.empty() && changes != 1) {
        return false;  // nothing under `from`
    }
    return Report(s, "\"" + std::string(from) + "\" as \"" + std::string(to) + "\"", error);
}

namespace {

// writes a value's bytes to a new file, a piece at a time; "" or the problem
std::string CopyValueToFile(sqlite3* db, sqlite3_int64 rowid, const std::filesystem::path& file) {
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db, "main", "prefs", "value", rowid, 0, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return sqlite3_errmsg(db);
    }
    // O_EXCL makes the open fail when the file exists, so no earlier file is overwritten, and the
    // unlink at the end can only remove a file created here.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        sqlite3_blob_close(blob);
        return std::strerror(errno);
    }
    std::string problem;
    // One buffer of 1,048,576 bytes bounds the memory used. A value of 2,500,000 bytes goes out as
    // two full pieces and one of 402,848.
    std::vector<char> piece(1 << 20);
    const int size = sqlite3_blob_bytes(blob);
    for (int at = 0; at < size && problem.empty();) {
        const int n = std::min(size - at, static_cast<int>(piece.size()));
        if (sqlite3_blob_read(blob, piece.data(), n, at) != SQLITE_OK) {
            problem = sqlite3_errmsg(db);
        } else if (::write(fd, piece.data(), static_cast<size_t>(n)) != n) {
            problem = std::strerror(errno != 0 ? errno : ENOSPC);
        }
        at += n;
    }
    // MoveToFile deletes the row once this function succeeds, so the bytes have to be on the disk
    // first; otherwise a power cut could take the value from both places.
    if (problem.empty() && ::fsync(fd) != 0) {
        problem = std::strerror(errno);
    }
    ::close(fd);
    sqlite3_blob_close(blob);
    // A partial file must not stay: it would pass for the value, and O_EXCL would refuse the same
    // name on the next try.
    if (!problem.empty()) {
        ::unlink(file.c_str());
    }
    return problem;
}

}  // namespace

// Moves a value out of the store into a new file in its folder; an empty path means that it was
// not moved. The copy comes first and the deletion second, so a stop in between leaves the value
// in both places rather than in neither.
std::filesystem::path PlayerPrefs::MoveToFile(std::string_view key, const std::string& fileName) {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    // A store in memory is refused: deleting the row there would leave the one on disk as it was.
    if (s.db == nullptr || s.access != Access::Writable) {
        return {};
    }
    sqlite3_int64 rowid = 0;
    {
        Statement find(s.db, "SELECT rowid FROM prefs WHERE key = ?");
        find.BindText(1, key);
        if (find.Step() != SQLITE_ROW) {
            return {};
        }
        rowid = sqlite3_column_int64(find.get(), 0);
    }  // finished before the VACUUM below, which no open statement may see
    const std::filesystem::path file = s.folder / fileName;
    std::string problem = CopyValueToFile(s.db, rowid, file);
    if (problem.empty()) {
        problem = RunWrite(s, "DELETE FROM prefs WHERE key = ?",
                           [&](Statement& st) { st.BindText(1, key); });
        if (!problem.empty()) {
            ::unlink(file.c_str());  // the value is still in the store: no second copy
        }
    }
    // The whole move counts as one write, whether the copy or the deletion failed.
    if (!Report(s, "\"" + std::string(key) + "\" in " + file.string(), problem)) {
        return {};
    }
    // the freed pages go back to the disk: a copy never doubles what the player's disk holds
    // (this rare clean-up may wait for the checkpoint thread; the saves never do)
    sqlite3_busy_timeout(s.db, defaultLockWaitMs);
    // VACUUM rebuilds the database without the freed pages, and the checkpoint copies the log into
    // the file and cuts the log to zero length. The results are ignored because the value has
    // already moved; a failure here only leaves space in use.
    sqlite3_exec(s.db, "VACUUM; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    if (s.checkpointer != nullptr) {
        // SQLite has one busy handler per connection, and setting the timeout above replaced it,
        // so the checkpointer sets up its own waiting again.
        s.checkpointer->HandleWriterLocks();
    }
    return file;
}

}  // namespace engine
