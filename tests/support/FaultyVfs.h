#pragma once
// A SQLite file layer for tests that wraps the default one and fails on
// request, for conditions a test cannot make for real: a disk with only so
// many bytes free, and I/O errors on reads or writes. Only files under the
// given folder are affected. While an instance lives it is SQLite's default,
// so the store opens through it without knowing.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace testing_support {

class FaultyVfs {
public:
    explicit FaultyVfs(const std::filesystem::path& folder);
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;
    ~FaultyVfs();

    /// Bytes the files may still grow by before a write fails with SQLITE_FULL; -1 = no limit.
    void SetFreeBytes(std::int64_t bytes);
    /// Every read (or write and sync) fails with this SQLite code; 0 turns it off.
    void FailReads(int sqliteCode);
    void FailWrites(int sqliteCode);
    /// Writes refused since the last call.
    int TakeRefusedWrites();
};

}  // namespace testing_support
