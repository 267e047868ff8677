#pragma once
// Helpers for tests of the preference store on disk: raw SQLite access that
// bypasses the store, a folder listing with contents, a damaged index, and
// running a piece of code as a user who may not write (a child process that
// drops root, since root may write anywhere).

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every file of a folder with its bytes: what a test compares before and after.
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    }
    return files;
}

/// Runs sql on a connection of its own (another program, as far as the store knows).
inline bool RawExec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

/// The first column of the first row of a query ("" when there is none).
inline std::string RawQuery(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) != nullptr) {
        out.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                   static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

/// Changes the key "GameData" inside the store's key index only: the table
/// still holds every row, the quick check passes, but a lookup by key misses.
inline bool DamageKeyIndex(const std::filesystem::path& file) {
    const std::string root = RawQuery(
        file, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'");
    const std::string pageSize = RawQuery(file, "PRAGMA page_size");
    if (root.empty() || pageSize.empty()) {
        return false;
    }
    std::string bytes = ReadBytes(file);
    const size_t page = std::stoul(pageSize);
    const size_t begin = (std::stoul(root) - 1) * page;
    const size_t at = bytes.find("GameData", begin);
    if (at == std::string::npos || at >= begin + page) {
        return false;
    }
    bytes[at + 7] = 'b';
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

/// Runs body in a child process as a user who is refused what the folder's
/// permissions refuse (nobody, when the tests run as root); the child's exit
/// code, with the text body writes to `report` sent back.
inline int RunAsPlainUser(const std::function<int(std::string& report)>& body,
                          std::string& report) {
    int channel[2];
    if (pipe(channel) != 0) {
        return -1;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(90);
        }
        std::string text;
        const int code = body(text);
        (void)!write(channel[1], text.data(), text.size());
        close(channel[1]);
        _exit(code);
    }
    close(channel[1]);
    report.clear();
    char buf[4096];
    for (ssize_t n; (n = read(channel[0], buf, sizeof buf)) > 0;) {
        report.append(buf, static_cast<size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// True when a row of any store file in dir (the live one, set-aside ones, a
/// half-made new one) holds exactly text.
inline bool AnyStoreHolds(const std::filesystem::path& dir, const std::string& text) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite", 0) != 0 || name.ends_with("-wal") ||
            name.ends_with("-shm") || name.ends_with("-journal")) {
            continue;
        }
        std::string quoted = "'";
        for (const char c : text) {
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        }
        const std::string rows = RawQuery(
            entry.path(), "SELECT count(*) FROM prefs NOT INDEXED WHERE value = " + quoted + "'");
        if (!rows.empty() && rows != "0") {
            return true;
        }
    }
    return false;
}

}  // namespace testing_support
