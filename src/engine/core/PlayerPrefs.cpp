#include "engine/core/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <mutex>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

struct Store {
    static constexpr int kRuntimeRank = 10;
    static constexpr const char* kRuntimeName = "preferences";
    sqlite3* db = nullptr;
    bool persistent = false;
    std::mutex mutex;
    ~Store() { sqlite3_close(db); }
};

Store& Get() {
    return Runtime::Part<Store>();
}

// a statement, or nullptr after logging why it could not be prepared
sqlite3_stmt* Prepare(sqlite3* db, const char* sql, std::string_view key) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        Debug::LogError("preferences: cannot prepare the statement for " + std::string(key) + ": " +
                        sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Debug::LogError(std::string("preferences: ") + (error != nullptr ? error : "error"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

// opens and checks a store file; nullptr when it is not a usable database
sqlite3* OpenChecked(const std::string& file, std::string& problem) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        problem = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (ok) {
        ok = sqlite3_exec(db,
                          "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, "
                          "type TEXT NOT NULL, value)",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!ok) {
        problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void OpenMemory(Store& s) {
    sqlite3_open(":memory:", &s.db);
    Exec(s.db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
    s.persistent = false;
}

using Value = std::variant<std::monostate, long long, double, std::string>;

void Write(std::string_view key, const char* type, const Value& value) {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    if (s.db == nullptr) {
        OpenMemory(s);
    }
    sqlite3_stmt* st =
        Prepare(s.db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)", key);
    if (st == nullptr) {
        return;
    }
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, type, -1, SQLITE_STATIC);
    nlohmann::ordered_json traced;
    if (const auto* i = std::get_if<long long>(&value)) {
        sqlite3_bind_int64(st, 3, *i);
        traced = *i;
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(st, 3, *d);
        traced = *d;
    } else if (const auto* t = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(st, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
        traced = *t;
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
        Debug::LogError("preferences: could not store " + std::string(key) + ": " +
                        sqlite3_errmsg(s.db));
    }
    sqlite3_finalize(st);
    Trace::Emit("pref", {{"key", key}, {"value", traced}});
}

// type and value of a key, or monostate
Value Read(std::string_view key, std::string& type) {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    if (s.db == nullptr) {
        return {};
    }
    sqlite3_stmt* st = Prepare(s.db, "SELECT type, value FROM prefs WHERE key = ?", key);
    if (st == nullptr) {
        return {};
    }
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Value result;
    if (sqlite3_step(st) == SQLITE_ROW) {
        type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (type == "int") {
            result = static_cast<long long>(sqlite3_column_int64(st, 1));
        } else if (type == "float") {
            result = sqlite3_column_double(st, 1);
        } else if (type == "string") {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            result = std::string(text != nullptr ? text : "",
                                 static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        }
    }
    sqlite3_finalize(st);
    return result;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    Close();
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::filesystem::path file = dataDir / "prefs.sqlite";
    std::string problem;
    s.db = OpenChecked(file.string(), problem);
    if (s.db == nullptr && std::filesystem::exists(file, ec)) {
        // keep the damaged store for support instead of deleting it
        const std::filesystem::path aside =
            std::filesystem::path(file).concat(".damaged-" + UtcStamp());
        std::filesystem::rename(file, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::rename(std::filesystem::path(file).concat(suffix),
                                    std::filesystem::path(aside).concat(suffix), ec);
        }
        Debug::LogError("preferences: " + file.string() + " is damaged (" + problem +
                        "); kept it as " + aside.string() + " and started a new store");
        s.db = OpenChecked(file.string(), problem);
    }
    if (s.db == nullptr) {
        Debug::LogError("preferences: cannot open " + file.string() + " (" + problem +
                        "); settings and progress will not be kept this session");
        OpenMemory(s);
        return false;
    }
    s.persistent = true;
    return true;
}

void PlayerPrefs::Close() {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    if (s.db != nullptr) {
        sqlite3_close(s.db);
        s.db = nullptr;
    }
    s.persistent = false;
}

bool PlayerPrefs::isPersistent() {
    return Get().persistent;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, "int", static_cast<long long>(value));
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write(key, "float", static_cast<double>(value));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, "string", std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::string type;
    const Value v = Read(key, type);
    const auto* i = std::get_if<long long>(&v);
    return i != nullptr ? static_cast<int>(*i) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::string type;
    const Value v = Read(key, type);
    const auto* d = std::get_if<double>(&v);
    return d != nullptr ? static_cast<float>(*d) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string type;
    const Value v = Read(key, type);
    const auto* t = std::get_if<std::string>(&v);
    return t != nullptr ? *t : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::string type;
    return !std::holds_alternative<std::monostate>(Read(key, type));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    if (s.db == nullptr) {
        return;
    }
    sqlite3_stmt* st = Prepare(s.db, "DELETE FROM prefs WHERE key = ?", key);
    if (st == nullptr) {
        return;
    }
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

void PlayerPrefs::DeleteAll() {
    Store& s = Get();
    std::lock_guard lock(s.mutex);
    if (s.db != nullptr) {
        Exec(s.db, "DELETE FROM prefs");
    }
}

void PlayerPrefs::Save() {}

}  // namespace engine
