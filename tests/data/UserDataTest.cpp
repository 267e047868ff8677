// The live profile and the preference store: new player, save and load, the
// fallback for a stored profile that does not load (also on a full disk, in a
// store this user may not write, and with the process killed), overwrite,
// cloud requests.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "data/Base64.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "support/FaultyVfs.h"
#include "support/ProfileSamples.h"
#include "support/StoreFiles.h"
#include "support/TempStore.h"

namespace {

using engine::PlayerPrefs;
using testing_support::TempStore;

// The live profile is static state, so it is cleared before and after a test to keep it from
// leaking into the next one. The store member is built before SetUp and destroyed after TearDown,
// so the instance goes while the store still exists.
class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override { UserData::SetInstance(nullptr); }
    void TearDown() override { UserData::SetInstance(nullptr); }

    // the key (or file name) the last log line that claims a kept-aside profile names
    static std::string KeptKey(TempStore& store) {
        // Stays empty if no line makes the claim, which some tests use to show that no copy was
        // announced. A later match overwrites an earlier one.
        std::string key;
        for (const std::string& line : store.LogLines()) {
            for (const char* claim : {"kept under \"", "kept in the file \""}) {
                const size_t quote = line.find(claim);
                // The prefix is searched from the claim onwards, so a mention earlier in the line
                // does not count. If the claim is missing, quote is npos and this search finds
                // nothing either.
                const size_t at = line.find(UserData::corruptKeyPrefix, quote);
                if (quote != std::string::npos && at != std::string::npos) {
                    key = line.substr(at, line.find('"', at) - at);
                }
            }
        }
        return key;
    }

    TempStore store;
};

TEST_F(UserDataTest, AnEmptyStoreGivesANewPlayerAndStoresNothingYet) {
    UserData::Initialize();
    UserData::LoadData();
    const UserData& d = *UserData::Instance();
    EXPECT_EQ(d, UserData::NewPlayer());
    EXPECT_EQ(d.bikeUnlock,
              (UserData::ByBike<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(d.gold + d.cash + d.star, 0);
    int open = 0;
    for (const auto& row : d.stageUnlockInfo) {
        for (const StageInfo& info : row) {
            // One of the 15 records may be open. The lines below pin it to theme 0, difficulty 0,
            // with its first stage alone unlocked.
            open += info.isPlayAvailable ? 1 : 0;
            EXPECT_EQ(info.stageNum, 20);
        }
    }
    EXPECT_EQ(open, 1);
    const StageInfo& first = d.stageUnlockInfo[0][0];
    EXPECT_TRUE(first.isPlayAvailable);
    EXPECT_EQ(first.stageUnlock[0], Stage::Unlock);
    EXPECT_TRUE(std::all_of(first.stageUnlock.begin() + 1, first.stageUnlock.end(),
                            [](Stage s) { return s == Stage::Lock; }));
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""), "");
    EXPECT_TRUE(store.Logged("No Data"));
}

TEST_F(UserDataTest, SavedProfileLoadsEqualInEveryField) {
    UserData::SetInstance(std::make_unique<UserData>(profile_samples::Played(21)));
    UserData::SaveData(false, false);
    const std::string stored = PlayerPrefs::GetString(UserData::gameDataKey, "");
    EXPECT_EQ(stored, UserData::ToStoredText(profile_samples::Played(21)));

    // With the instance left in place, the comparison could pass on the profile still in memory.
    // Now it has to come from the store.
    UserData::SetInstance(nullptr);
    UserData::Initialize();
    UserData::LoadData();
    EXPECT_EQ(*UserData::Instance(), profile_samples::Played(21));
    EXPECT_TRUE(store.Logged("Data Exist"));
}

TEST_F(UserDataTest, EverySaveStoresTheWholeProfilesEncodingWhateverChangedSinceTheLast) {
    // a save that changes the gold alone writes over the gold in the last save's stream; the
    // stored text must still be the profile's own encoding, byte for byte
    UserData::SetInstance(std::make_unique<UserData>(profile_samples::Played(21)));
    UserData& live = *UserData::Instance();
    const auto change = [&](const char* what) -> void {
        const std::string step = what;
        if (step == "stage") {
            live.stageUnlockInfo[1][2].stageUnlock[7] = Stage::Clear;
        } else if (step == "cash") {
            live.cash += 5;
        } else {
            // The named steps must be handled above, since stoi throws on text without a number.
            live.gold = std::stoi(step);
        }
    };
    // 255 to 256 changes two bytes of the little-endian number (FF 00 to 00 01), and -1 sets all
    // four. The stage and cash steps change other parts, so the gold step after them has to build
    // on a stream that holds those changes.
    for (const char* step : {"7", "8", "255", "256", "65535", "-1", "stage", "2147483647",
                             "-2147483648", "cash", "0", "1234567"}) {
        change(step);
        UserData::SaveData(false, false);
        EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""), UserData::ToStoredText(live))
            << "after " << step;
    }
    // A stream remembered from the old profile must not be reused here, although gold is what
    // changes last. live is bound to the replaced instance, so the code goes through Instance()
    // from here on.
    UserData::SetInstance(std::make_unique<UserData>(profile_samples::Played(4)));
    UserData::Instance()->gold = 99;
    UserData::SaveData(false, false);
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""),
              UserData::ToStoredText(*UserData::Instance()))
        << "another profile";
}

TEST_F(UserDataTest, AStoredProfileThatDoesNotLoadIsKeptAsideAndANewPlayerStarts) {
    const std::string valid = UserData::ToStoredText(profile_samples::Played(3));
    // Three layers fail in turn: the base64 text, a stream that breaks off, and a header that
    // names root object 1 but is followed directly by the end record, 11.
    const std::string cases[] = {
        "this is not base64!",
        valid.substr(0, valid.size() / 2),  // cut in the middle of a group and of the stream
        Base64::Encode(std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,
                                                 0, 0, 0, 0, 11}),  // no root
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        PlayerPrefs::SetString(UserData::gameDataKey, text);
        UserData::SetInstance(nullptr);
        UserData::Initialize();
        UserData::LoadData();
        EXPECT_EQ(*UserData::Instance(), UserData::NewPlayer());
        const std::string key = KeptKey(store);
        ASSERT_FALSE(key.empty()) << "the log names the key";
        EXPECT_EQ(PlayerPrefs::GetString(key, ""), text) << "the text is kept as it was";
        // the new player is stored, so the next start loads it instead of keeping the text again
        EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""),
                  UserData::ToStoredText(UserData::NewPlayer()));
        // Removes this case's copy so that the next one starts with no kept text in the store.
        PlayerPrefs::DeleteKey(key);
    }
}

TEST_F(UserDataTest, TwoFailuresInOneSecondKeepBothTexts) {
    // There is no pause between the loads, so a key built from the time in seconds alone would
    // repeat and the second text would replace the first.
    for (const char* text : {"first bad text", "second bad text"}) {
        PlayerPrefs::SetString(UserData::gameDataKey, text);
        UserData::SetInstance(nullptr);
        UserData::LoadData();
    }
    // KeptKey returns just the last key, so the lines are searched here for both.
    std::vector<std::string> keys;
    for (const std::string& line : store.LogLines()) {
        const size_t at = line.find(UserData::corruptKeyPrefix);
        if (at != std::string::npos) {
            keys.push_back(line.substr(at, line.find('"', at) - at));
        }
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(PlayerPrefs::GetString(keys[0], ""), "first bad text");
    EXPECT_EQ(PlayerPrefs::GetString(keys[1], ""), "second bad text");
}

TEST_F(UserDataTest, OverwriteReplacesTheProfileOnlyWithAStreamThatLoads) {
    UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
    UserData::SaveData(false, false);
    const std::string before = PlayerPrefs::GetString(UserData::gameDataKey, "");

    auto bytes = UserData::ObjectToByteArray(profile_samples::Played(8));
    // The cut takes the end record and some data but leaves the start intact. The stream has to
    // decode to its end before the live profile or the store is touched, as the next checks
    // require.
    bytes.resize(bytes.size() - 10);
    EXPECT_FALSE(UserData::OverwriteData(bytes));
    EXPECT_EQ(*UserData::Instance(), UserData::NewPlayer());
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""), before);

    // With a complete stream both the live instance and the stored text change, without a separate
    // call to SaveData.
    EXPECT_TRUE(UserData::OverwriteData(UserData::ObjectToByteArray(profile_samples::Played(8))));
    EXPECT_EQ(*UserData::Instance(), profile_samples::Played(8));
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""),
              UserData::ToStoredText(profile_samples::Played(8)));
}

TEST_F(UserDataTest, ACloudSaveStoresLocallyAndRunsNoCallbackOnTheDesktopFlavour) {
    engine::Application::SetOptionsForTest({.headless = true, .platform = "desktop"});
    UserData::SetInstance(std::make_unique<UserData>(profile_samples::Played(2)));
    int callbacks = 0;
    const auto count = [&callbacks] { ++callbacks; };
    // The same counter sits in all three callback places, here and in CloudLoad, so a call to any
    // of them would show.
    UserData::SaveData(true, true, count, count, count);
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""),
              UserData::ToStoredText(profile_samples::Played(2)));
    EXPECT_TRUE(store.Logged("Not supported in editor"));
    UserData::CloudLoad(true, count, count, count);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(UserDataTest, StageSetUpRebuildsTheStagesOnly) {
    UserData::SetInstance(std::make_unique<UserData>(profile_samples::Played(30)));
    UserData::StageSetUp();
    UserData expected = profile_samples::Played(30);
    expected.stageUnlockInfo = UserData::NewStageTable();
    EXPECT_EQ(*UserData::Instance(), expected);
    UserData::Instance()->selectedTheme = UserConfig::GameTheme::Lava;
    UserData::Instance()->selectedDifficultyIndex = UserConfig::GameDifficulty::Hard;
    // Addresses are compared to show that the caller gets the record in the table itself, not a
    // copy. Lava is row 3 and Hard is column 2.
    EXPECT_EQ(&UserData::Instance()->GetCurrentStageInfo(),
              &UserData::Instance()->stageUnlockInfo[3][2]);
}

TEST_F(UserDataTest, OnAFullDiskAProfileThatDoesNotLoadIsNeverSavedOver) {
    const std::string unreadable = "the player's profile, damaged by a bad sector";
    PlayerPrefs::SetString(UserData::gameDataKey, unreadable);
    // The text is written while the disk still works. The store is then closed and opened again so
    // that its files go through the faulty layer, which has to be in place before Open.
    PlayerPrefs::Close();
    testing_support::FaultyVfs vfs(store.dir());
    vfs.SetFreeBytes(0);
    ASSERT_TRUE(PlayerPrefs::Open(store.dir()));

    UserData::LoadData();
    EXPECT_EQ(*UserData::Instance(), UserData::NewPlayer());
    UserData::Instance()->gold = 250;
    UserData::SaveData(false, false);
    // Storing the 250 gold now would destroy the one copy of the unreadable text, so the save is
    // refused and traced as such.
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""), unreadable);
    EXPECT_TRUE(KeptKey(store).empty()) << "no line claims a copy that was not made";
    EXPECT_TRUE(store.Logged("could not be kept aside"));
    const auto profiles = store.TraceEntries("profile");
    ASSERT_FALSE(profiles.empty());
    EXPECT_EQ(profiles.back()["event"], "not saved") << profiles.back().dump();

    // room again: the next save first keeps the text, then stores the player
    vfs.SetFreeBytes(-1);
    UserData::SaveData(false, false);
    const std::string key = KeptKey(store);
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(PlayerPrefs::GetString(key, ""), unreadable);
    // The gold set while saving was refused is still there: the later save writes the live profile
    // as it stands.
    EXPECT_EQ(UserData::FromStoredText(PlayerPrefs::GetString(UserData::gameDataKey, ""))->gold,
              250);
    EXPECT_EQ(store.TraceEntries("profile").back()["event"], "saved");
}

TEST_F(UserDataTest, ASaveThatFailsIsTracedAsNotSavedAndTheNextOneThatFitsIsStored) {
    UserData::SetInstance(std::make_unique<UserData>(profile_samples::Played(5)));
    UserData::SaveData(false, false);
    PlayerPrefs::Close();
    testing_support::FaultyVfs vfs(store.dir());
    ASSERT_TRUE(PlayerPrefs::Open(store.dir()));
    // Reads still work under this fault, so the stored text can be checked while it lasts.
    vfs.FailWrites(SQLITE_IOERR_WRITE);
    UserData::Instance()->gold += 1000;
    UserData::SaveData(false, false);
    EXPECT_EQ(store.TraceEntries("profile").back()["event"], "not saved");
    EXPECT_EQ(store.TraceEntries("pref").back().value("error", ""), "disk I/O error");
    // The failed save leaves the previous text whole.
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""),
              UserData::ToStoredText(profile_samples::Played(5)));
    vfs.FailWrites(0);
    // Nothing changes between the two saves, so the second must not take the profile for already
    // stored because the first one encoded it.
    UserData::SaveData(false, false);
    EXPECT_EQ(store.TraceEntries("profile").back()["event"], "saved");
    EXPECT_EQ(UserData::FromStoredText(PlayerPrefs::GetString(UserData::gameDataKey, ""))->gold,
              profile_samples::Played(5).gold + 1000);
}

TEST_F(UserDataTest, AStoredProfileOfAnotherTypeOrSizeIsKeptAsideWithoutBeingRead) {
    struct Case {
        const char* what;
        std::function<void()> store;
        // Gets what KeptKey found: a preference key for the number, a file name for the long text.
        std::function<void(const std::string& key)> check;
        const char* logged;
    };
    // One byte over is the smallest text the limit refuses. The letter A is valid base64, so the
    // alphabet gives no reason to reject it.
    const std::string longText(UserData::maxStoredTextBytes + 1, 'A');
    const Case cases[] = {
        {"a number", [] { PlayerPrefs::SetInt(UserData::gameDataKey, 17000); },
         [](const std::string& key) { EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 17000); },
         "stored as 'int'"},
        {"a text over the limit",
         [&longText] { PlayerPrefs::SetString(UserData::gameDataKey, longText); },
         [this, &longText](const std::string& file) {
             // moved to a file of its own a piece at a time, and the store gave the space back
             EXPECT_EQ(testing_support::ReadBytes(store.dir() / file), longText);
             EXPECT_LT(std::filesystem::file_size(store.dir() / "prefs.sqlite"), 1u << 20);
             std::filesystem::remove(store.dir() / file);
         },
         "longer than the limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        UserData::SetInstance(nullptr);
        UserData::LoadData();
        EXPECT_EQ(*UserData::Instance(), UserData::NewPlayer());
        EXPECT_TRUE(store.Logged(c.logged));
        const std::string key = KeptKey(store);
        ASSERT_FALSE(key.empty());
        c.check(key);
        EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""),
                  UserData::ToStoredText(UserData::NewPlayer()));
        PlayerPrefs::DeleteKey(key);
        store.LogLines();  // the next case reads only its own lines
        PlayerPrefs::Close();
        PlayerPrefs::Open(store.dir());
    }
}

TEST_F(UserDataTest, AStoreThisUserMayNotWriteLoadsTheProfileAndChangesNothing) {
    // Root is not held back by file permissions, so the load has to run as another user, and
    // switching to one needs root.
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    const std::string played = UserData::ToStoredText(profile_samples::Played(12));
    // The first text must load with its gold. The second must give a new player and still stay
    // under its own key, because nothing can be moved aside here.
    for (const std::string& text : {played, std::string("a text that does not load")}) {
        SCOPED_TRACE(text.substr(0, 20));
        PlayerPrefs::SetString(UserData::gameDataKey, text);
        PlayerPrefs::Close();
        namespace fs = std::filesystem;
        // Others may list and read the folder but not create files in it, so SQLite cannot put a
        // journal beside the database.
        fs::permissions(store.dir(),
                        fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        const auto prefsFiles = [&] {
            auto files = testing_support::FolderContents(store.dir());
            std::erase_if(files, [](const auto& f) { return f.first != "prefs.sqlite"; });
            return files;
        };
        const auto before = prefsFiles();
        std::string report;
        const int code = testing_support::RunAsPlainUser(
            [&](std::string& out) {
                PlayerPrefs::Open(store.dir());
                UserData::SetInstance(nullptr);
                UserData::LoadData();
                UserData::SaveData(false, false);
                // The findings travel back as one string, such as "0|read-only" for the text that
                // does not load.
                out = std::to_string(UserData::Instance()->gold) + "|" +
                      (PlayerPrefs::access() == PlayerPrefs::Access::ReadOnly ? "read-only" : "?");
                return 0;
            },
            report);
        // Others lose their access again before the first assertion that can leave the test early.
        fs::permissions(store.dir(), fs::perms::owner_all);
        ASSERT_EQ(code, 0);
        const int gold = text == played ? profile_samples::Played(12).gold : 0;
        EXPECT_EQ(report, std::to_string(gold) + "|read-only");
        EXPECT_EQ(prefsFiles(), before);
        // Opened again because the next round starts with SetString.
        ASSERT_TRUE(PlayerPrefs::Open(store.dir()));
        EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""), text);
    }
    EXPECT_TRUE(KeptKey(store).empty()) << "no line claims a copy that was not made";
}

TEST_F(UserDataTest, KillsDuringASetAsideNeverLoseThePlayersText) {
    // a store whose key index is damaged (set aside, values carried over)
    // holding a profile text that does not load (moved to a key of its own)
    namespace fs = std::filesystem;
    const std::string text = "the player's text, which does not load";
    PlayerPrefs::SetString(UserData::gameDataKey, text);
    PlayerPrefs::SetInt("IsFirstOpen", 1);
    PlayerPrefs::Close();
    const fs::path file = store.dir() / "prefs.sqlite";
    ASSERT_TRUE(testing_support::DamageKeyIndex(file));
    const std::string damaged = testing_support::ReadBytes(file);
    const auto reset = [&] {
        // Matching the start of the name also removes journals and copies that share it. A
        // leftover journal could be applied to the restored file, and an old copy could satisfy
        // AnyStoreHolds although this round had lost the text.
        for (const auto& entry : fs::directory_iterator(store.dir())) {
            if (entry.path().filename().string().rfind("prefs.sqlite", 0) == 0) {
                fs::remove(entry.path());
            }
        }
        std::ofstream(file, std::ios::binary) << damaged;
    };
    // One whole start: opening meets the damaged index, and loading meets the text that does not
    // load.
    const auto start = [&] {
        PlayerPrefs::Open(store.dir());
        UserData::SetInstance(nullptr);
        UserData::LoadData();
        PlayerPrefs::Close();
    };
    // how long an uninterrupted start takes, to spread the kills over it
    reset();
    const auto began = std::chrono::steady_clock::now();
    start();
    const auto took = std::chrono::steady_clock::now() - began;
    // The uninterrupted run must keep the text by itself, or the kills would prove nothing.
    ASSERT_TRUE(testing_support::AnyStoreHolds(store.dir(), text));

    constexpr int kKills = 24;
    for (int i = 0; i < kKills; ++i) {
        reset();
        std::fflush(nullptr);  // the child writes nothing of ours twice
        // PlayerPrefs is closed at this point, as it must be: an open SQLite connection may not be
        // carried across a fork.
        const pid_t child = fork();
        if (child == 0) {
            start();
            // Leaves without running the exit handlers and destructors that the child inherited
            // from the test process.
            _exit(0);
        }
        // Kill i comes i/24 of the way through: if a start takes 240 ms, the kills fall at 0, 10,
        // 20 and so on up to 230 ms.
        std::this_thread::sleep_for(took * i / kKills);
        kill(child, SIGKILL);
        // Waits until the child is gone, so it can no longer write while the parent looks at the
        // files.
        waitpid(child, nullptr, 0);
        // The text may be in the old file, in a copy set aside or under its new key; any of these
        // counts.
        EXPECT_TRUE(testing_support::AnyStoreHolds(store.dir(), text)) << "kill " << i;
        start();  // the next start finds the text too, wherever the kill left it
        EXPECT_TRUE(testing_support::AnyStoreHolds(store.dir(), text)) << "kill " << i;
    }
    // start leaves the store closed, so it is opened again before the fixture is torn down.
    PlayerPrefs::Open(store.dir());
}

}  // namespace
