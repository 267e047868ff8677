#include "engine/core/SqliteMemory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace engine {
namespace {

std::string Stored(sqlite3* db, const std::string& text) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t(k, v) VALUES(1, ?)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT v || '' FROM t WHERE k = 1", -1, &select, nullptr);
    EXPECT_EQ(sqlite3_step(select), SQLITE_ROW);
    std::string back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                     static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    sqlite3_finalize(select);
    return back;
}

// SQLite grows its buffers with realloc: texts across the pool's classes and past its largest
// come back whole, and what a statement freed is kept for the next one
TEST(SqliteMemoryTest, SqliteRunsOnThePoolAndTextsComeBackWhole) {
    ASSERT_TRUE(SqliteMemory::installed()) << "installed before SQLite's first use";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(k INTEGER PRIMARY KEY, v TEXT)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    for (const size_t length : {10u, 5000u, 23000u, 70000u, 300u}) {
        std::string text(length, 'x');
        for (size_t i = 0; i < length; ++i) {
            text[i] = static_cast<char>('a' + i * 7 % 26);
        }
        EXPECT_EQ(Stored(db, text), text) << length;
    }
    EXPECT_GT(SqliteMemory::keptBlocks(), 0u);
    sqlite3_close(db);
}

// a save's first record finds its buffer waiting; asked again, the pool keeps no second one
TEST(SqliteMemoryTest, RoomForARecordIsKeptOnce) {
    ASSERT_TRUE(SqliteMemory::installed());
    SqliteMemory::KeepRoomForRecord(23000);
    const size_t kept = SqliteMemory::keptBlocks();
    ASSERT_GT(kept, 0u);
    SqliteMemory::KeepRoomForRecord(23000);
    EXPECT_EQ(SqliteMemory::keptBlocks(), kept) << "every ride start asks: it must not pile up";
}

}  // namespace
}  // namespace engine
