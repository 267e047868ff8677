#pragma once
// The persistent key-value preference store: one SQLite file, prefs.sqlite, in
// the data folder, table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// with type 'int', 'float' or 'string'. Every write is its own committed
// transaction in the write-ahead log when the call returns (WAL,
// synchronous=NORMAL): it survives the game being killed or crashing at any
// moment, and a process killed mid-write leaves the old value or the new one.
// The commit does not wait for the disk to sync (a save never stalls a frame):
// a power cut or an operating-system crash may lose the last writes the system
// had not yet flushed, never the store itself. PrefsCheckpointer copies the log
// into the file, and starts it over, on its own thread. A write waits for another
// program's lock (someone inspecting the store) as long as Open would, then fails
// and says so.
//
// Only a store proven damaged (not a database, or failing its integrity check)
// is set aside, as prefs.sqlite.damaged-<UTC time>, with the values that can
// still be read carried into the new store. A store that another program holds
// locked, or that this user may not write, is read into memory: the game runs
// with its values and nothing on disk changes. A full disk changes nothing
// either: each write that does not fit fails, says so, and the next one that
// fits succeeds.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    /// What the game may do with the store on disk.
    enum class Access {
        Writable,     // writes go to disk (each one can still fail, e.g. on a full disk)
        ReadOnly,     // its values are loaded into memory; nothing is written to disk
        Unavailable,  // nothing could be read: an empty store in memory
    };
    /// How long Open waits for another program's lock before it reads the store only.
    static constexpr int defaultLockWaitMs = 5000;

    /// Opens (or creates) dataDir/prefs.sqlite. Returns true when writes go to disk.
    static bool Open(const std::filesystem::path& dataDir, int lockWaitMs = defaultLockWaitMs);
    static void Close();
    static bool isPersistent();
    static Access access();
    /// Why settings and progress are not kept on disk ("" when they are), in words for the log.
    static const std::string& problem();
    /// The data folder the store was opened in.
    static const std::filesystem::path& folder();

    /// Each returns true when the value is committed to the store; false (with a log line when
    /// the store is writable) when it stayed in memory only or was not stored.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    /// The stored value, or defaultValue when the key is missing or holds another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Every write is already committed; kept for callers that flush after writing.
    static void Save();
    /// Writes committed to disk since the program started (benchmarks tell saving frames by it).
    static std::uint64_t committedWrites();

    /// What is stored under a key, found without reading the value itself.
    struct Entry {
        enum class State { Missing, Present, Unreadable } state = State::Missing;
        /// 'int', 'float', 'string' or whatever another program wrote.
        std::string type;
        /// Bytes of a text or blob value (0 for numbers).
        std::int64_t bytes = 0;
        /// SQLite's words when Unreadable.
        std::string problem;
    };
    static Entry Describe(std::string_view key);
    /// Moves a value to a new key in one transaction, without reading it here.
    /// False (and nothing changed) when `to` exists or the write failed; true
    /// only when the move is on disk.
    static bool RenameKey(std::string_view from, std::string_view to);
    /// Moves a text or blob value out of the store into a new file of the
    /// store's folder, a piece at a time (never loaded whole, never over an
    /// existing file), then deletes the key and gives its space back. The
    /// file's path, or empty (and nothing changed) when any step failed.
    static std::filesystem::path MoveToFile(std::string_view key, const std::string& fileName);
};

}  // namespace engine
