#pragma once
// The persistent key-value preference store: one SQLite file, prefs.sqlite, in
// the data folder, table prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// with type 'int', 'float' or 'string'. Every write is durable when the call
// returns (its own committed transaction, synchronous=FULL), so a process
// killed mid-write leaves the old value or the new one.
//
// A store that cannot be opened is reported in the log and the game runs on an
// in-memory store; a damaged file is kept aside as prefs.sqlite.damaged-<UTC time>.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    /// Opens (or creates) dataDir/prefs.sqlite. Returns false when it fell back to memory.
    static bool Open(const std::filesystem::path& dataDir);
    static void Close();
    static bool isPersistent();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    /// The stored value, or defaultValue when the key is missing or holds another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Every write is already on disk; kept for callers that flush after writing.
    static void Save();
};

}  // namespace engine
