// The preference store under hostile conditions, on real files: only a store
// proven damaged is set aside (never over another file, its readable values
// carried over); a locked, read-only, unreadable or full store is left as it is.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Trace.h"
#include "support/FaultyVfs.h"
#include "support/StoreFiles.h"

namespace {

using engine::PlayerPrefs;
using testing_support::FolderContents;
using testing_support::RawExec;
using testing_support::RawQuery;
namespace fs = std::filesystem;

// The store lives in dir_, while the trace goes to its parent root_. That keeps trace output out
// of the before and after comparisons of dir_, which would otherwise differ in every test.
class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer of its own and
        // not a temporary string.
        std::string pattern = (fs::temp_directory_path() / "vondrel-prefs-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        dir_ = root_ / "data";
        fs::create_directories(dir_);
        // a plain user must reach the folder for the permission cases
        fs::permissions(root_,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        engine::Debug::SetQuiet(true);
        engine::Trace::Open((root_ / "trace.jsonl").string());
    }
    void TearDown() override {
        PlayerPrefs::Close();
        engine::Trace::Close();
        engine::Debug::SetQuiet(false);
        // The overloads taking an error code do not throw on a file system error, so cleanup goes
        // on after one. The owner's rights come back first, because a test may have restricted the
        // folder that is to be removed.
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }

    fs::path file() const { return dir_ / "prefs.sqlite"; }

    // a store holding the player's profile text and a setting, closed
    void MakeStore() {
        // A failed assertion here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
        PlayerPrefs::SetString("GameData", kProfile);
        PlayerPrefs::SetInt("IsBgmMute", 1);
        PlayerPrefs::Close();
    }

    // trace entries of a type written since the test began
    std::vector<nlohmann::json> Traced(const std::string& type) {
        // Closing the trace completes the file before it is read. Tracing then goes on in a second
        // file that is never read here, so later calls see the same entries again and nothing
        // newer. Call this, or Logged, only after the actions to be checked.
        engine::Trace::Close();
        std::vector<nlohmann::json> entries;
        std::ifstream in(root_ / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto entry = nlohmann::json::parse(line);
            if (entry.value("type", "") == type) {
                entries.push_back(entry);
            }
        }
        engine::Trace::Open((root_ / "trace2.jsonl").string());
        return entries;
    }

    bool Logged(const std::string& text) {
        for (const auto& entry : Traced("log")) {
            // The text comes from parsed JSON, so callers search with plain quotes, without the
            // escapes of the raw file.
            if (entry.value("text", "").find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // The -wal and -shm companions of a set-aside store are skipped, so the size of the
            // result is the number of stores set aside.
            if (name.find(".damaged-") != std::string::npos &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    static inline const std::string kProfile = "AAEAAAD/////the player's profile text";
    fs::path root_;
    fs::path dir_;
};

std::string Stamp(int secondsFromNow) {
    // The offset is added before the time is split into fields, so a step past a minute or
    // midnight carries over correctly. The result has 16 characters, which fits the buffer with
    // its terminator.
    const std::time_t t = std::time(nullptr) + secondsFromNow;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

TEST_F(PrefsFileTest, ASetAsideNeverReplacesAnotherFile) {
    // files already under the names of this second and the next two, as a
    // second set-aside within one second would find them
    for (int s = 0; s < 3; ++s) {
        // concat adds to the file name itself, where the / operator would start a new path
        // component.
        std::ofstream(fs::path(file()).concat(".damaged-" + Stamp(s))) << "earlier copy " << s;
    }
    const auto decoys = FolderContents(dir_);
    // The two rounds usually fall within one second, so the second store must find a free name
    // beside the decoys and beside the first one.
    for (const char* text : {"first damaged store", "second damaged store"}) {
        std::ofstream(file()) << text;
        EXPECT_TRUE(PlayerPrefs::Open(dir_));
        PlayerPrefs::Close();
    }
    const auto after = FolderContents(dir_);
    for (const auto& [name, bytes] : decoys) {
        ASSERT_TRUE(after.count(name)) << name;
        EXPECT_EQ(after.at(name), bytes) << name;
    }
    int kept = 0;
    for (const auto& [name, bytes] : after) {
        // The copies are recognised by their bytes, because the test does not fix which free name
        // each one gets.
        kept += bytes == "first damaged store" || bytes == "second damaged store" ? 1 : 0;
    }
    EXPECT_EQ(kept, 2) << "both damaged stores are kept";
}

TEST_F(PrefsFileTest, AStoreWithADamagedIndexIsSetAsideAndItsValuesCarriedOver) {
    MakeStore();
    ASSERT_TRUE(testing_support::DamageKeyIndex(file()));
    // the damage the quick check does not see: the profile's lookup misses
    EXPECT_EQ(RawQuery(file(), "PRAGMA quick_check"), "ok");
    // A lookup by key goes through the index of the primary key, so it misses a row that is still
    // in the table.
    EXPECT_EQ(RawQuery(file(), "SELECT value FROM prefs WHERE key = 'GameData'"), "");

    EXPECT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), kProfile);
    EXPECT_EQ(PlayerPrefs::GetInt("IsBgmMute"), 1);
    // Overwriting the profile in the new store lets the next query show that the two files are
    // separate: the set-aside one must still hold the old text.
    EXPECT_TRUE(PlayerPrefs::SetString("GameData", "saved after"));
    ASSERT_EQ(SetAside().size(), 1u);
    // NOT INDEXED makes SQLite scan the table instead of using the broken index, so the row is
    // found.
    EXPECT_EQ(RawQuery(SetAside()[0], "SELECT value FROM prefs NOT INDEXED WHERE key = 'GameData'"),
              kProfile)
        << "the damaged file is kept as it was";
    // The two values are GameData and IsBgmMute, the ones MakeStore wrote.
    EXPECT_TRUE(Logged("carried 2 readable values"));
}

TEST_F(PrefsFileTest, ALockedStoreIsWaitedForThenOnlyRead) {
    // another program's store in rollback-journal mode, held with an exclusive lock
    ASSERT_TRUE(RawExec(file(),
                        "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, "
                        "type TEXT NOT NULL, value); INSERT INTO prefs VALUES('GameData', "
                        "'string', 'held profile')"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // In rollback-journal mode an exclusive transaction shuts out readers too, so Open cannot even
    // look at the store while it lasts.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // released while the store waits: it opens as usual
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // The wait of 3000 is far longer than the 150 ms the lock is held, so this start should
    // succeed.
    EXPECT_TRUE(PlayerPrefs::Open(dir_, 3000));
    release.join();
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), "held profile");
    // The store must let go of the file before the other connection can set the journal mode
    // again. That mode matters because in write-ahead mode an exclusive transaction would still
    // let others read.
    PlayerPrefs::Close();

    // held past the wait: nothing is set aside or written, and the game runs
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const auto before = FolderContents(dir_);
    // The lock is released only after the checks below, so this wait is bound to run out.
    EXPECT_FALSE(PlayerPrefs::Open(dir_, 100));
    EXPECT_NE(PlayerPrefs::access(), PlayerPrefs::Access::Writable);
    EXPECT_NE(PlayerPrefs::problem().find("locked"), std::string::npos);
    EXPECT_FALSE(PlayerPrefs::SetInt("IsSfxMute", 1));
    PlayerPrefs::Close();
    // The comparison follows Close, so anything written while closing would show up too.
    EXPECT_EQ(FolderContents(dir_), before);
    EXPECT_TRUE(SetAside().empty());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), "held profile");
}

TEST_F(PrefsFileTest, TwoStartsAtOnceOnARollbackJournalStoreSetNothingAside) {
    // Whether the two starts collide depends on timing, so the race is run ten times. The folder
    // is rebuilt each time so that every attempt begins with a store in rollback-journal mode.
    for (int attempt = 0; attempt < 10; ++attempt) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_TRUE(RawExec(file(),
                            "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, "
                            "type TEXT NOT NULL, value); INSERT INTO prefs VALUES('GameData', "
                            "'string', 'both starts read this')"));
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            if (child == 0) {
                const bool opened = PlayerPrefs::Open(dir_);
                const bool read = PlayerPrefs::GetString("GameData") == "both starts read this";
                PlayerPrefs::Close();
                // _exit ends the child without running the rest of the test or its TearDown, which
                // would remove the folder under the other processes. The status is 0 only if the
                // store opened and the value was read.
                _exit(opened && read ? 0 : 1);
            }
        }
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "attempt " << attempt;
        }
        ASSERT_TRUE(SetAside().empty()) << "attempt " << attempt;
    }
}

TEST_F(PrefsFileTest, AFullDiskChangesNothingAndTheNextWriteThatFitsIsStored) {
    MakeStore();
    testing_support::FaultyVfs vfs(dir_);
    // With 0 free bytes every write that needs room is refused; the -1 set further down lifts the
    // limit.
    vfs.SetFreeBytes(0);
    EXPECT_TRUE(PlayerPrefs::Open(dir_)) << "a full disk is no reason to leave the store";
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), kProfile);
    EXPECT_FALSE(PlayerPrefs::SetString("GameData", "does not fit"));
    // Refused writes show that the save failed at the disk and was not turned away earlier, for
    // example by a store that had become read-only.
    EXPECT_GT(vfs.TakeRefusedWrites(), 0) << "the write reached the full disk";
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), kProfile);
    EXPECT_TRUE(SetAside().empty());

    vfs.SetFreeBytes(-1);
    EXPECT_TRUE(PlayerPrefs::SetString("GameData", "fits now"));
    PlayerPrefs::Close();
    EXPECT_EQ(RawQuery(file(), "SELECT value FROM prefs WHERE key = 'GameData'"), "fits now");

    const auto prefs = Traced("pref");
    ASSERT_GE(prefs.size(), 2u);
    // MakeStore's own writes come first in the trace, so the entries are taken from the end: the
    // refused save is second to last and the one that fitted is last.
    const auto& failed = prefs[prefs.size() - 2];
    EXPECT_EQ(failed["value"], "does not fit");
    EXPECT_NE(failed.value("error", "").find("full"), std::string::npos) << failed.dump();
    EXPECT_FALSE(prefs.back().contains("error")) << prefs.back().dump();
    EXPECT_TRUE(Logged("could not store \"GameData\" (database or disk is full)"));
    EXPECT_TRUE(Logged("storing works again"));
}

TEST_F(PrefsFileTest, ANewStoreOnAFullDiskIsMadeOnceThereIsRoom) {
    testing_support::FaultyVfs vfs(dir_);
    vfs.SetFreeBytes(0);
    // Open succeeds although nothing can be created yet, so a full disk at the first start does
    // not turn the store away for the whole session.
    EXPECT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_FALSE(PlayerPrefs::SetInt("IsFirstOpen", 1));
    vfs.SetFreeBytes(-1);
    // No Open comes between the two writes, so this write has to create whatever the first one
    // could not.
    EXPECT_TRUE(PlayerPrefs::SetInt("IsFirstOpen", 1));
    PlayerPrefs::Close();
    EXPECT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstOpen"), 1);
}

TEST_F(PrefsFileTest, AnIoErrorIsNoProofOfDamage) {
    MakeStore();
    const auto before = FolderContents(dir_);
    {
        testing_support::FaultyVfs vfs(dir_);
        // A failing read says nothing about the content of the file, so the store must be neither
        // renamed nor replaced.
        vfs.FailReads(SQLITE_IOERR_READ);
        EXPECT_FALSE(PlayerPrefs::Open(dir_));
        EXPECT_EQ(PlayerPrefs::access(), PlayerPrefs::Access::Unavailable);
        PlayerPrefs::SetString("GameData", "kept in memory only");
        PlayerPrefs::Close();
    }
    // The folder is compared before the next Open, since a successful start may change its files.
    EXPECT_EQ(FolderContents(dir_), before);
    EXPECT_TRUE(PlayerPrefs::Open(dir_));
    EXPECT_EQ(PlayerPrefs::GetString("GameData"), kProfile);
}

// what a start as a plain user makes of the store: access, profile, problem
std::string StartAsPlainUser(const fs::path& dir) {
    std::string report;
    const int code = testing_support::RunAsPlainUser(
        [&dir](std::string& out) {
            PlayerPrefs::Open(dir);
            // The names are indexed by the enum's value, so their order must match that of
            // PlayerPrefs::Access.
            const char* access[] = {"writable", "read-only", "unavailable"};
            // The write is tried before the report is put together, so the access and problem in
            // it are those after the attempt.
            const bool wrote = PlayerPrefs::SetInt("IsSfxMute", 1);
            out = std::string(access[static_cast<int>(PlayerPrefs::access())]) + "|" +
                  PlayerPrefs::GetString("GameData") + "|" + (wrote ? "wrote" : "not written") +
                  "|" + PlayerPrefs::problem();
            PlayerPrefs::Close();
            return 0;
        },
        report);
    // A failed child gives a text that matches none of the expected parts, and its exit code then
    // appears in the test's message.
    return code == 0 ? report : "child failed " + std::to_string(code);
}

TEST_F(PrefsFileTest, AStoreOrFolderThisUserMayNotWriteIsOnlyRead) {
    using P = fs::perms;
    // The rights are varied separately because SQLite needs both: a writable file is not enough
    // when its folder does not allow the journal files to be created beside it.
    struct Case {
        const char* what;
        P folder;
        P store;
    };
    const Case cases[] = {
        {"a store left by a run with sudo", P::all,
         P::owner_read | P::owner_write | P::others_read},
        {"a folder this user may not write", P::owner_all | P::others_read | P::others_exec,
         P::owner_read | P::owner_write | P::others_read},
        {"a writable store in a folder this user may not write",
         P::owner_all | P::others_read | P::others_exec, P::all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have restricted the folder, so the owner's rights are restored
        // before it is removed.
        fs::permissions(dir_, P::owner_all);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        MakeStore();
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to act as another user";
        }
        fs::permissions(file(), c.store);
        fs::permissions(dir_, c.folder);
        const auto before = FolderContents(dir_);
        const std::string report = StartAsPlainUser(dir_);
        // The inner find gives the first bar and the outer one the second, so the cut keeps access
        // and profile. For "read-only|abc|not written|" the bars are at 9 and 13, and the first 13
        // characters are "read-only|abc".
        EXPECT_EQ(report.substr(0, report.find('|', report.find('|') + 1)), "read-only|" + kProfile)
            << report;
        EXPECT_NE(report.find("|not written|"), std::string::npos) << report;
        EXPECT_NE(report.find("cannot be written"), std::string::npos) << report;
        // SQLite may add its shared-memory files beside a store it only reads
        auto after = FolderContents(dir_);
        // Only companion files that were absent before are dropped; one that already existed is
        // still compared byte for byte.
        std::erase_if(after, [&before](const auto& file) {
            return !before.count(file.first) &&
                   (file.first.ends_with("-shm") || file.first.ends_with("-wal"));
        });
        EXPECT_EQ(after, before) << "nothing renamed, nothing written";
    }
}

}  // namespace
