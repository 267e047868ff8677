// One running game per data folder: the lock itself, and two games started on
// one folder (the second names the first and exits non-zero) or on two.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/DataFolderLock.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolderLock;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vondrel-lock-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters, so it needs a writable string;
        // dir_ copies the result before pattern goes out of scope.
        dir_ = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(DataFolderLockTest, OneHolderPerFolderUntilReleased) {
    DataFolderLock first;
    DataFolderLock second;
    DataFolderLock elsewhere;
    std::string holder;
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    ASSERT_TRUE(first.Acquire(dir_ / "a", holder));
    EXPECT_FALSE(second.Acquire(dir_ / "a", holder));
    // Both locks belong to this process, so the holder named is the test itself: the lock also
    // keeps out a second object within one process.
    EXPECT_NE(holder.find("process " + std::to_string(::getpid())), std::string::npos) << holder;
    EXPECT_TRUE(elsewhere.Acquire(dir_ / "b", holder)) << "another folder is free";
    first.Release();
    EXPECT_TRUE(second.Acquire(dir_ / "a", holder));
}

TEST_F(DataFolderLockTest, ASecondGameOnTheSameFolderSaysWhoHoldsItAndExitsNonZero) {
    const fs::path data = dir_ / "data";
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // exec keeps the pid, so the value fork returned is the game's own. The huge frame count
        // keeps it running until it is killed below.
        execl(VONDREL_BINARY, VONDREL_BINARY, "--headless", "--frames", "100000000", "--data-dir",
              data.c_str(), static_cast<char*>(nullptr));
        // Reached when execl fails; _exit leaves without running the test program's exit handlers
        // in the forked copy.
        _exit(127);
    }
    // the first game has the folder once its pid is in the lock file
    const std::string pid = std::to_string(first);
    // Waits up to 400 times 25 ms, that is 10 s, for the first game to take the folder; starting
    // the second one earlier could let it win the lock.
    for (int i = 0; i < 400; ++i) {
        std::string written;
        std::ifstream(data / DataFolderLock::fileName) >> written;
        if (written == pid) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    const std::string game =
        std::string("'") + VONDREL_BINARY + "' --headless --frames 2 --data-dir ";
    const auto second = testing_support::RunCommand(game + "'" + data.string() + "'");
    const auto other = testing_support::RunCommand(game + "'" + (dir_ / "other").string() + "'");
    // Read while the first game still runs and after the second was refused, so it shows what that
    // refusal did to the log.
    const std::string log =
        testing_support::RunCommand("cat '" + (data / "vondrel.log").string() + "'").out;
    // SIGKILL gives the game no chance to release its lock, which is the case the last run checks.
    // waitpid makes sure the process is gone before that run starts.
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);

    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("is in use by process " + pid), std::string::npos) << second.err;
    EXPECT_FALSE(log.empty()) << "the running game's log is not rotated away by the second";
    EXPECT_EQ(other.exitCode, 0) << other.err;
    const auto after = testing_support::RunCommand(game + "'" + data.string() + "'");
    EXPECT_EQ(after.exitCode, 0) << "a killed game leaves the folder free: " << after.err;
}

}  // namespace
