#pragma once
// The file behind the preference store, prefs.sqlite: opening it for writing
// and telling why that failed, a read-only copy in memory, and setting a
// damaged file aside under a name no other file has, with the values that can
// still be read carried into a new store. Used by PlayerPrefs only.

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

class PrefsFile {
public:
    /// What a store file allows, from what SQLite said about it.
    enum class Verdict {
        Usable,      // opened for writing
        Full,        // opened, but the disk took no write yet: writes are tried again
        Damaged,     // not a database, or it fails its integrity check
        Locked,      // another program held it for the whole wait
        ReadOnly,    // this user may not write the file or its folder
        Unreadable,  // an I/O error: not proven damaged
    };

    struct Opened {
        /// Open connection when the verdict is Usable or Full, else nullptr.
        sqlite3* db = nullptr;
        Verdict verdict = Verdict::Unreadable;
        /// SQLite's words for what went wrong ("" when Usable).
        std::string problem;
        /// The prefs table exists (false only with Full on a new store).
        bool tableReady = false;
    };

    /// Opens (or creates) file, waits up to lockWaitMs for other programs'
    /// locks, checks its integrity and reads every row once.
    static Opened OpenForWriting(const std::filesystem::path& file, int lockWaitMs);
    /// A copy of the store in memory, made without writing anything on disk;
    /// nullptr (and problem) when it cannot be read. mayBeStale allows reading
    /// a file whose folder may not be written as it stands on disk.
    static sqlite3* ReadIntoMemory(const std::filesystem::path& file, bool mayBeStale,
                                   std::string& problem);
    /// An empty in-memory store with the prefs table.
    static sqlite3* OpenMemory();
    static bool EnsureTable(sqlite3* db);

    struct SetAsideResult {
        /// Where the damaged file now is; empty when nothing was moved.
        std::filesystem::path aside;
        /// Values carried from it into the new store.
        int recovered = 0;
        std::string problem;
    };
    /// Moves a damaged file (with its -wal and -shm) to file.damaged-<UTC
    /// time>[-n], never over an existing file, and leaves at file a new store
    /// holding every value that could still be read from it.
    static SetAsideResult SetAside(const std::filesystem::path& file);
    /// Finishes a set-aside that a killed process left half done.
    static void FinishInterruptedSetAside(const std::filesystem::path& file);

    static Verdict Classify(int sqliteResult);
};

}  // namespace engine
