// The preference store: values by type, durability when a process is killed
// mid-write, after a save has returned or during a read-only start, and a
// damaged or unopenable store.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Trace.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Each test gets a folder named after the process id and the test, so test processes running side
// by side do not share a store. SetUp removes what an earlier run may have left under the same
// name. PlayerPrefs is used through static calls, so TearDown closes it before its files are
// removed, and the next test starts with no open store.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vondrel-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        engine::Debug::SetQuiet(true);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        engine::Debug::SetQuiet(false);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypeAcrossReopening) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("IsBgmMute", 1);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    // Eight characters, a zero byte and four more make 13. The explicit length keeps the part
    // after the zero, which a plain C string would cut off, so the test shows that values are
    // stored by length.
    PlayerPrefs::SetString("GameData", std::string("AAEAAAD/\0tail", 13));
    PlayerPrefs::SetString("Empty", "");
    // Closing and opening again makes the checks below depend on what reached the file, not on
    // anything kept in memory.
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("IsBgmMute"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), std::string("AAEAAAD/\0tail", 13));
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    // a key read as another type gives the default, as a missing one does
    EXPECT_EQ(PlayerPrefs::GetInt("GameData", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetString("Missing", "none"), "none");
    PlayerPrefs::DeleteKey("IsBgmMute");
    EXPECT_FALSE(PlayerPrefs::HasKey("IsBgmMute"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("GameData"));
}

TEST_F(PlayerPrefsTest, AProcessKilledInTheMiddleOfWritesLeavesAConsistentStore) {
    // the child writes a stream of large values whose content names their round;
    // killed at a random point, every value must still be a whole round
    int ready[2];
    // The pipe lets the child say when it is under way, so the kill cannot land before there is
    // anything to check.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        PlayerPrefs::Open(dir);
        // The loop has no exit, so the child never returns into the test framework; only SIGKILL
        // ends it.
        for (int round = 0;; ++round) {
            PlayerPrefs::SetString("GameData",
                                   std::to_string(round) + ":" + std::string(17000, 'x'));
            // The order of the two writes matters to the final check: a kill between them in round
            // 41 leaves GameData at 41 and Round at 40.
            PlayerPrefs::SetInt("Round", round);
            if (round == 2) {
                const char go = 1;
                (void)!write(ready[1], &go, 1);  // well under way: the parent may kill now
            }
        }
    }
    // The parent must give up its own write end, or the read below would block forever if the
    // child died before writing its byte. With the end closed, that read returns 0 and the
    // assertion fails.
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    // The child goes on writing during this pause, so the kill can land at any point of a save.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    ASSERT_TRUE(PlayerPrefs::Open(dir)) << "the store opens without being set aside";
    const int round = PlayerPrefs::GetInt("Round", -1);
    ASSERT_GE(round, 1) << "the child wrote something before it was killed";
    const std::string data = PlayerPrefs::GetString("GameData");
    const size_t colon = data.find(':');
    ASSERT_NE(colon, std::string::npos);
    // For round 12 the text is "12:" and 17000 letters, 17003 in all; with the colon at index 2,
    // 17003 - 2 - 1 gives 17000.
    EXPECT_EQ(data.size() - colon - 1, 17000u) << "no half-written value";
    const int dataRound = std::stoi(data.substr(0, colon));
    // the value was written before its round number: it is the same round or the next
    EXPECT_TRUE(dataRound == round || dataRound == round + 1) << dataRound << " vs " << round;
    // A store cut off in mid-write must be recovered in place; a file name containing "damaged"
    // would mean that Open took it for a broken one.
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }
}

TEST_F(PlayerPrefsTest, EverySaveThatReturnedSurvivesAKill) {
    // the child tells the parent each round whose save has returned; killed at spread
    // moments (the log being copied back into the file among them), the store holds
    // that round or a later one
    for (const int killAfter : {3, 97, 260, 411}) {
        int told[2];
        ASSERT_EQ(pipe(told), 0);
        // Output still buffered at the fork would exist in both processes and could be printed
        // twice, so it is flushed first.
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(told[0]);
            PlayerPrefs::Open(dir);
            for (int round = 0;; ++round) {
                if (!PlayerPrefs::SetString(
                        "GameData", std::to_string(round) + ":" + std::string(17000, 'g'))) {
                    // A failed save ends the child with a normal exit instead of a signal, which
                    // the WIFSIGNALED check in the parent then reports.
                    _exit(3);
                }
                // The round is sent only after SetString has returned, so every number in the pipe
                // stands for a finished save. A write this small goes into a pipe whole, so the
                // parent never reads part of a number.
                if (write(told[1], &round, sizeof round) != sizeof round) {
                    _exit(4);
                }
            }
        }
        close(told[1]);
        int returned = -1;
        // The loop also ends when read returns 0, so a child that exits early does not hang the
        // parent.
        while (returned < killAfter && read(told[0], &returned, sizeof returned) > 0) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Rounds sent between the parent's last read and the kill are still in the pipe. They must
        // be counted, or the upper bound below would be too low. The reads end once the dead
        // child's write end is closed.
        for (int later = 0; read(told[0], &later, sizeof later) == sizeof later;) {
            returned = later;  // saves that returned before the kill landed
        }
        close(told[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "every save in the child returned true";

        ASSERT_TRUE(PlayerPrefs::Open(dir));
        const std::string data = PlayerPrefs::GetString("GameData");
        PlayerPrefs::Close();
        const size_t colon = data.find(':');
        ASSERT_NE(colon, std::string::npos);
        EXPECT_EQ(data.size() - colon - 1, 17000u) << "no half-written value";
        const int stored = std::stoi(data.substr(0, colon));
        EXPECT_GE(stored, returned) << "a save that had returned was lost";
        // With 97 as the last round reported, the store may hold 97, or 98 if the kill came after
        // that save was stored but before its number was sent.
        EXPECT_LE(stored, returned + 1) << "only the save under way when killed may follow";
    }
}

TEST_F(PlayerPrefsTest, KillsDuringAReadOnlyStartChangeNothing) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as a user who may not write the folder";
    }
    const std::string text = "the player's text in a folder they may not write";
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetString("GameData", text);
    PlayerPrefs::Close();
    // Others may list and enter the folder but not create files in it, which is what the child
    // meets once it has given up root.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const fs::path file = dir / "prefs.sqlite";
    std::ifstream in(file, std::ios::binary);
    // The whole file is kept as bytes, so even a change that leaves the stored text the same would
    // be noticed.
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    for (int i = 0; i < 12; ++i) {
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group has to change first, because a process that has given up the root user may
            // no longer change its group.
            if (setgid(65534) != 0 || setuid(65534) != 0) {
                _exit(90);
            }
            for (;;) {  // start after start, until killed
                PlayerPrefs::Open(dir);
                if (PlayerPrefs::GetString("GameData") != text) {
                    _exit(1);
                }
                // If this value ever reached the file, the next pass would read it instead of the
                // text and exit with 1, so the loop also checks that nothing is stored.
                PlayerPrefs::SetString("GameData", "only in memory");
                PlayerPrefs::Close();
            }
        }
        // The delays run from 0 to 33 ms in steps of 3, so the kills fall at different stages of
        // opening, reading and closing.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * i));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child read the text at every start";
        std::ifstream now(file, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(now)), {}), before) << "kill " << i;
    }
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), text);
}

TEST_F(PlayerPrefsTest, ADamagedStoreIsKeptAsideAndANewOneStarts) {
    fs::create_directories(dir);
    // The text lacks the header every SQLite database begins with, so the file can be told from a
    // database that is merely locked or unreadable.
    std::ofstream(dir / "prefs.sqlite") << "this is not a database, it is a profile someone needs";
    EXPECT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_TRUE(PlayerPrefs::isPersistent());
    PlayerPrefs::SetInt("After", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("After"), 3);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The rfind with position 0 tests for a prefix. Companion files ending in -wal or -shm are
        // left out, so kept counts only copies of the main file.
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_NE(text.find("someone needs"), std::string::npos);
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1);
}

TEST_F(PlayerPrefsTest, AWriteWaitsOutAnotherProgramsShortLockAndFailsAfterALongOne) {
    // The 300 limits how long a write waits for a lock. The first lock below is released after 50
    // ms, well inside the limit; the second stays until the write has given up.
    ASSERT_TRUE(PlayerPrefs::Open(dir, 300));
    ASSERT_TRUE(PlayerPrefs::SetInt("Gold", 1));
    const fs::path trace = dir / "trace.jsonl";
    ASSERT_TRUE(engine::Trace::Open(trace.string()));
    sqlite3* other = nullptr;  // another program holds the write lock for a while
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &other), SQLITE_OK);

    // BEGIN IMMEDIATE takes the write lock at once, without needing a change to write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_TRUE(PlayerPrefs::SetInt("Music", 0)) << "a setting written once outlasts a short lock";
    // The thread uses the same connection as the next BEGIN, so it must have committed and ended
    // before that runs.
    release.join();

    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::SetInt("Gold", 2)) << "a lock held past the wait fails the write";
    // The other connection holds only the write lock and has changed nothing, so a read still
    // returns the last committed value, 1.
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 1) << "readers are not blocked";
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // This first success after a failure triggers the "works again" message. Its count is 1
    // because only the write of 2 failed; the write to Music waited and went through.
    EXPECT_TRUE(PlayerPrefs::SetInt("Gold", 3));
    engine::Trace::Close();
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 0);
    std::ifstream in(trace);
    std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The trace is searched as raw JSON text, where quotes inside a string are escaped, hence the
    // backslashes in the text looked for.
    EXPECT_NE(lines.find("preferences: could not store \\\"Gold\\\" (database is locked)"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("storing works again after 1 failed writes"), std::string::npos) << lines;
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedFallsBackToMemoryAndTheGameRuns) {
    // A plain file sits at the folder's path, so no store can be created inside it, whatever
    // rights the user has.
    std::ofstream(dir) << "a file where the data folder should be";
    EXPECT_FALSE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(PlayerPrefs::isPersistent());
    PlayerPrefs::SetString("GameData", "kept for this session");
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), "kept for this session");
    fs::remove(dir);
}

TEST_F(PlayerPrefsTest, AStoreWhoseTableWentAwaySaysSoAndAnswersDefaults) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("Kept", 1);
    const fs::path trace = dir / "trace.jsonl";
    ASSERT_TRUE(engine::Trace::Open(trace.string()));
    sqlite3* other = nullptr;  // another program drops the table under the open store
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // The drop goes through a second connection, so the open store only learns of it when its next
    // statement fails.
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    PlayerPrefs::SetInt("Lost", 2);
    // The key was stored as 1, so getting -1 shows that a failed read gives the caller's default,
    // just as a missing key does.
    EXPECT_EQ(PlayerPrefs::GetInt("Kept", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Lost"));
    // With the table gone the delete cannot work either; the test needs it to return normally.
    PlayerPrefs::DeleteKey("Kept");
    engine::Trace::Close();
    std::ifstream in(trace);
    std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("preferences: could not store"), std::string::npos) << lines;
    EXPECT_NE(lines.find("no such table: prefs"), std::string::npos) << lines;
    EXPECT_NE(lines.find("could not read \\\"Kept\\\""), std::string::npos) << lines;
}

}  // namespace
