// Cloud save of the profile on the android flavour (the games service's saved
// game) and the ios flavour (the key-value store): silent and settings uploads
// with and without a sign-in, downloads, the check the settings page shows, the
// failures that must leave the local profile as it was, and two installations
// that share one cloud folder.

#include <gtest/gtest.h>

#include <ctime>

#include "data/Base64.h"
#include "data/UserData.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "platform/iCloudKeyValueStoragePlugin.h"
#include "services/PlatformCloudSave.h"
#include "support/GamesFixture.h"
#include "support/ProfileSamples.h"
#include "support/RunCommand.h"

namespace {

using engine::PlayerPrefs;
using platform::GamesService;
using namespace std::chrono_literals;

// a local date and time, whatever the machine's time zone
std::chrono::system_clock::time_point Local(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so January 2027 is year 127, month 0.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value makes mktime work out for itself whether daylight saving applies on that
    // date. A fixed 0 could shift summer times by an hour.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// Counts how often each callback runs, so a test can tell one call from two and from none. The
// callbacks hold a pointer to this object, so it must stay in place and outlive the request it was
// given to.
struct Calls {
    int start = 0, success = 0, failed = 0;
    UserData::Callback Start() {
        return [this] { ++start; };
    }
    UserData::Callback Success() {
        return [this] { ++success; };
    }
    UserData::Callback Failed() {
        return [this] { ++failed; };
    }
    // Start is left out because it only announces a request; success or failure ends one.
    bool answered() const { return success + failed > 0; }
};

// Adds the cloud-save steps to the games fixture. Tests normally call Begin first, then
// OpenSettings if the settings page should take part, and then move a profile with Live and
// Upload.
class CloudSaveTest : public testing_support::GamesFixture {
protected:
    void Begin(const std::string& platform, const Settings& settings = Answering(true)) {
        Start(platform, settings);
        Games().Configure(true, false);
        // Both clocks read the member at each call, so assigning to now in the middle of a test
        // moves them together.
        PlatformCloudSave::SetClock([this] { return now; });
        Games().SetClock([this] { return now; });
    }
    // the settings page is open: its save/load row shows (true) or hides
    void OpenSettings() {
        PlatformCloudSave::SetSettingsPanel([this](bool shown) { rows.push_back(shown); });
    }
    // Makes a copy of the profile the current one and writes it to local storage. The first false
    // keeps it away from the cloud, so a test can have a local profile that differs from the cloud
    // copy.
    static void Live(const UserData& profile) {
        UserData::SetInstance(std::make_unique<UserData>(profile));
        UserData::SaveData(false, false);
    }
    static std::string Stored() { return PlayerPrefs::GetString(UserData::gameDataKey, ""); }
    void SignIn() {
        bool done = false;
        // The answer itself is not looked at: this waits for the request to end, whether it was
        // accepted or refused.
        Games().Authenticate([&done](bool) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    // an upload from the settings page that succeeds
    void Upload(const UserData& profile) {
        Live(profile);
        Calls calls;
        UserData::SaveData(true, true, calls.Start(), calls.Success(), calls.Failed());
        // A failed ASSERT in a helper leaves only the helper, so the calling test still runs on
        // after it. The wait also keeps calls alive until the callbacks that point to it have run.
        ASSERT_TRUE(RunUntil([&] { return calls.answered(); }));
        ASSERT_EQ(calls.success, 1);
    }
    // the bytes of the saved game as the service keeps them
    std::vector<std::uint8_t> CloudBytes() {
        std::vector<std::uint8_t> bytes;
        bool done = false;
        // Opening and reading both answer later through callbacks, so the read is nested in the
        // open and done is set only when the bytes have arrived. The service has to be signed in
        // and free of scripted failures for this to return the real copy.
        Games().OpenWithAutomaticConflictResolution(
            "gameData", platform::DataSource::ReadCacheOrNetwork,
            platform::ConflictResolutionStrategy::UseLongestPlaytime,
            [&](platform::SavedGameRequestStatus, const platform::SavedGame& game) {
                Games().ReadBinaryData(game, [&](platform::SavedGameRequestStatus,
                                                 const std::vector<std::uint8_t>& data) {
                    bytes = data;
                    done = true;
                });
            });
        // EXPECT, because gtest's ASSERT macros can only be used in functions that return void.
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return bytes;
    }
    // Counts everything traced under "games", so zero rules out more than sign-ins.
    size_t SignInRequests() { return store->TraceEntries("games").size(); }

    // The default moment, which the tests expect back as "2027/01/05 08:30:00" and as a played
    // time of 8h 30min.
    std::chrono::system_clock::time_point now = Local(2027, 1, 5, 8, 30);
    // Each show or hide of the save/load row, in order.
    std::vector<bool> rows;
};

TEST_F(CloudSaveTest, ASilentUploadSignedOutRunsNothingAndShowsNothing) {
    Begin("android");
    Live(profile_samples::Played(1));
    UserData::SaveData(true, false);
    // Gives queued work time to show itself. Checking at once would pass even if a sign-in were
    // about to start.
    RunSeconds(0.5);
    EXPECT_EQ(Stored(), UserData::ToStoredText(profile_samples::Played(1)));
    EXPECT_EQ(SignInRequests(), 0u) << "no sign-in, no saved game touched";
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::None);
    EXPECT_FALSE(std::filesystem::exists(cloudDir / "saved-games"));
}

TEST_F(CloudSaveTest, ASettingsUploadSignedOutSignsInFirstAndStartsOnce) {
    struct Case {
        bool accept;
        int success, failed;
    };
    // The same request with the sign-in refused and then accepted. Each round begins and stops the
    // subsystems itself, so nothing of the first sign-in carries over to the second.
    for (const Case c : {Case{false, 0, 1}, Case{true, 1, 0}}) {
        Begin("android", Answering(c.accept));
        OpenSettings();
        Live(profile_samples::Played(2));
        Calls calls;
        UserData::SaveData(true, true, calls.Start(), calls.Success(), calls.Failed());
        // Checked before any frame has run, so Start must come from within SaveData and not after
        // the sign-in.
        EXPECT_EQ(calls.start, 1) << "the overlay goes up at once";
        ASSERT_TRUE(RunUntil([&] { return calls.answered(); }));
        // Keeps running after the answer to catch a second Start or a second answer, such as one
        // from an upload resumed once signed in.
        RunSeconds(0.3);
        EXPECT_EQ(calls.start, 1);
        EXPECT_EQ(calls.success, c.success);
        EXPECT_EQ(calls.failed, c.failed);
        if (c.accept) {
            EXPECT_EQ(CloudBytes(), UserData::ObjectToByteArray(profile_samples::Played(2)));
            EXPECT_TRUE(PlatformCloudSave::isGameData());
            EXPECT_EQ(PlatformCloudSave::lastSaveTime(), "2027/01/05 08:30:00");
            EXPECT_TRUE(store->Logged("Success Data Saved"));
        }
        engine::Application::StopSubsystems();
    }
}

TEST_F(CloudSaveTest, TheSavedGameCarriesTheTimeOfDayAsItsPlayedTime) {
    Begin("android");
    OpenSettings();
    SignIn();
    Upload(profile_samples::Played(3));
    bool done = false;
    Games().OpenWithAutomaticConflictResolution(
        "gameData", platform::DataSource::ReadCacheOrNetwork,
        platform::ConflictResolutionStrategy::UseLongestPlaytime,
        [&](platform::SavedGameRequestStatus, const platform::SavedGame& game) {
            // The time of day at the moment of saving: 08:30 is 510 minutes since midnight.
            EXPECT_EQ(game.metadata.totalTimePlayed, 8h + 30min);
            // rfind from position 0 tests for a prefix. The next line requires something after it
            // without fixing the wording.
            EXPECT_EQ(game.metadata.description.rfind("Saved game at", 0), 0u);
            EXPECT_GT(game.metadata.description.size(), std::string("Saved game at").size());
            done = true;
        });
    ASSERT_TRUE(RunUntil([&] { return done; }));
}

TEST_F(CloudSaveTest, AnUploadWhileSettingsIsClosedLeavesTheShownTimeAndRunsNoCallback) {
    Begin("android");
    SignIn();
    Live(profile_samples::Played(4));
    Calls calls;
    // OpenSettings was never called, so the settings page counts as closed. The empty start
    // callback must be tolerated as well.
    UserData::SaveData(true, true, {}, calls.Success(), calls.Failed());
    // No callback will come to wait for, so the log line marks the end of the upload.
    ASSERT_TRUE(RunUntil([&] { return store->Logged("Success Data Saved"); }));
    RunSeconds(0.2);
    EXPECT_EQ(calls.success + calls.failed, 0);
    EXPECT_EQ(PlatformCloudSave::lastSaveTime(), "");
    EXPECT_EQ(CloudBytes(), UserData::ObjectToByteArray(profile_samples::Played(4)));
}

TEST_F(CloudSaveTest, ADownloadSignedOutEndsWithSuccessOnlyOnceTheProfileIsReplaced) {
    Begin("android");
    OpenSettings();
    SignIn();
    Upload(profile_samples::Played(5));
    Games().SignOut();
    // The local profile now differs from the cloud copy, so finding sample 5 later proves that the
    // download replaced it.
    Live(profile_samples::Played(6));

    int successes = 0;
    bool replacedAtSuccess = false;
    Calls calls;
    UserData::CloudLoad(
        true, calls.Start(),
        [&] {
            ++successes;
            // Sampled inside the callback, because checking after the wait would also accept a
            // success reported too early. Both the profile in memory and the stored text must
            // already be the downloaded ones.
            replacedAtSuccess = *UserData::Instance() == profile_samples::Played(5) &&
                                Stored() == UserData::ToStoredText(profile_samples::Played(5));
        },
        calls.Failed());
    EXPECT_EQ(calls.start, 1);
    ASSERT_TRUE(RunUntil([&] { return successes > 0 || calls.failed > 0; }));
    RunSeconds(0.3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(calls.failed, 0);
    EXPECT_TRUE(replacedAtSuccess);
}

TEST_F(CloudSaveTest, AFailedDownloadLeavesTheLocalProfileAndTheScreenAsTheyWere) {
    struct Case {
        const char* what;
        bool signInAccepted;
        void (*script)(Settings&);
        // what the cloud holds before the download (empty: the uploaded profile)
        std::string cloudCopy;
    };
    // The rows fail one step later each time: sign-in, open, read, then decoding. "cut" is a
    // marker for half of a real profile's bytes, while any other text is itself used as the bytes.
    const Case cases[] = {
        {"refused sign-in", false, [](Settings&) {}, ""},
        {"saved game not opened", true, [](Settings& s) { s.failOpen = true; }, ""},
        {"read refused", true, [](Settings& s) { s.failRead = true; }, ""},
        {"copy that is not a profile", true, [](Settings&) {}, "not a profile at all"},
        {"copy cut short", true, [](Settings&) {}, "cut"},
    };
    for (const Case& c : cases) {
        Begin("android");
        OpenSettings();
        SignIn();
        Upload(profile_samples::Played(7));
        if (!c.cloudCopy.empty()) {
            // another writer left bytes that do not decode as a profile
            std::vector<std::uint8_t> bytes =
                UserData::ObjectToByteArray(profile_samples::Played(7));
            if (c.cloudCopy == "cut") {
                bytes.resize(bytes.size() / 2);
            } else {
                bytes.assign(c.cloudCopy.begin(), c.cloudCopy.end());
            }
            // Hands raw bytes to the cloud layer, since SaveData could only write a well-formed
            // profile. No callbacks are given, so the next line polls by reading the saved game
            // back until it matches.
            UserData::CloudSave(bytes, "", true, {}, {}, {});
            ASSERT_TRUE(RunUntil([&] { return CloudBytes() == bytes; })) << c.what;
        }
        // The failure is scripted only after the good upload, so the setup cannot trip over it.
        // Signing out first forces the download through the sign-in step, which the first row
        // refuses.
        Games().SignOut();
        Settings s = Answering(c.signInAccepted);
        c.script(s);
        Games().SetSettings(s);
        Live(profile_samples::Played(8));
        // Taken after Live, so it is the text of sample 8 that must survive the failed download.
        const std::string before = Stored();

        Calls calls;
        UserData::CloudLoad(true, calls.Start(), calls.Success(), calls.Failed());
        ASSERT_TRUE(RunUntil([&] { return calls.answered(); })) << c.what;
        RunSeconds(0.3);
        EXPECT_EQ(calls.failed, 1) << c.what << ": the overlay must come off";
        EXPECT_EQ(calls.success, 0) << c.what;
        EXPECT_EQ(*UserData::Instance(), profile_samples::Played(8)) << c.what;
        EXPECT_EQ(Stored(), before) << c.what;
        EXPECT_EQ(Games().overlay(), GamesService::Overlay::None) << c.what;
        // Input left captured would keep the screen from responding even with the overlay gone.
        EXPECT_FALSE(engine::Input::isCaptured()) << c.what;
        engine::Application::StopSubsystems();
        // The next case must not find this one's damaged copy or saved game.
        std::filesystem::remove_all(cloudDir);
    }
}

TEST_F(CloudSaveTest, AFailedUploadRunsTheFailureCallbackAndKeepsTheCloudCopy) {
    struct Case {
        const char* what;
        bool signInAccepted;
        void (*script)(Settings&);
    };
    const Case cases[] = {
        {"refused sign-in", false, [](Settings&) {}},
        {"saved game not opened", true, [](Settings& s) { s.failOpen = true; }},
        {"write refused", true, [](Settings& s) { s.failCommit = true; }},
    };
    for (const Case& c : cases) {
        Begin("android");
        OpenSettings();
        SignIn();
        Upload(profile_samples::Played(9));
        Games().SignOut();
        Settings s = Answering(c.signInAccepted);
        c.script(s);
        Games().SetSettings(s);
        // Sample 10 is local while the cloud still holds 9, which tells an upload that got through
        // from one that did not.
        Live(profile_samples::Played(10));

        Calls calls;
        UserData::SaveData(true, true, calls.Start(), calls.Success(), calls.Failed());
        ASSERT_TRUE(RunUntil([&] { return calls.answered(); })) << c.what;
        EXPECT_EQ(calls.failed, 1) << c.what;
        EXPECT_EQ(Stored(), UserData::ToStoredText(profile_samples::Played(10)))
            << c.what << ": the local save does not wait for the cloud";
        // The scripted failures would also stop the test from reading the cloud, so they are
        // lifted before signing in and looking at the copy.
        Games().SetSettings(Answering(true));
        SignIn();
        EXPECT_EQ(CloudBytes(), UserData::ObjectToByteArray(profile_samples::Played(9))) << c.what;
        engine::Application::StopSubsystems();
        std::filesystem::remove_all(cloudDir);
    }
}

TEST_F(CloudSaveTest, TheCheckHidesTheRowUntilItKnowsWhetherACopyExists) {
    Begin("android");
    OpenSettings();
    SignIn();
    PlatformCloudSave::GetIsGameData();
    // Hidden before any frame runs: the call itself hides the row, and the answer shows it again.
    EXPECT_EQ(rows, std::vector<bool>{false});
    ASSERT_TRUE(RunUntil([&] { return rows.size() == 2; }));
    // The row returns even though there is no copy; whether one exists is told by isGameData
    // instead.
    EXPECT_TRUE(rows[1]);
    EXPECT_FALSE(PlatformCloudSave::isGameData()) << "an empty saved game is no copy";
    EXPECT_EQ(PlatformCloudSave::lastSaveTime(), "");

    now = Local(2027, 2, 3, 21, 15);
    Upload(profile_samples::Played(11));
    now = Local(2027, 3, 1, 9, 0);  // the shown time is the copy's, not the check's
    PlatformCloudSave::GetIsGameData();
    // Each check adds a hide and a show, so two checks make four entries and the upload in between
    // adds none.
    ASSERT_TRUE(RunUntil([&] { return rows.size() == 4; }));
    EXPECT_TRUE(PlatformCloudSave::isGameData());
    EXPECT_EQ(PlatformCloudSave::lastSaveTime(), "2027/02/03 21:15:00");
}

TEST_F(CloudSaveTest, OnIosTheKeyValueStoreHoldsTheTextAndTheTime) {
    Begin("ios");
    OpenSettings();
    Live(profile_samples::Played(12));
    Calls load;
    UserData::CloudLoad(true, load.Start(), load.Success(), load.Failed());
    RunSeconds(0.2);
    // Not even Start runs, so no overlay goes up that nothing would take down.
    EXPECT_EQ(load.start + load.success + load.failed, 0) << "no copy: nothing at all";
    EXPECT_EQ(*UserData::Instance(), profile_samples::Played(12));

    Calls save;
    UserData::SaveData(true, true, save.Start(), save.Success(), save.Failed());
    EXPECT_EQ(save.start, 1);
    // Checked without running a frame, unlike on android, where the answer has to be waited for.
    EXPECT_EQ(save.success, 1) << "the key-value store answers at once";
    EXPECT_EQ(PlatformCloudSave::lastSaveTime(), "2027/01/05 08:30:00");
    // The store holds the same text as the local save, not the byte form that android writes.
    EXPECT_EQ(iCloudKeyValueStoragePlugin::LoadData("gameData"), Stored());
    EXPECT_EQ(iCloudKeyValueStoragePlugin::LoadData("saveTime"), "2027/01/05 08:30:00");
    EXPECT_EQ(SignInRequests(), 0u);

    // an undecodable copy fails and keeps the profile
    iCloudKeyValueStoragePlugin::SaveData("gameData", "AAEAAAD/////not-base64!");
    iCloudKeyValueStoragePlugin::Synchronize();
    Live(profile_samples::Played(13));
    // The counters in load are still zero from the first attempt, so the single failure below
    // belongs to this call.
    UserData::CloudLoad(true, load.Start(), load.Success(), load.Failed());
    EXPECT_EQ(load.failed, 1);
    EXPECT_EQ(*UserData::Instance(), profile_samples::Played(13));
}

TEST_F(CloudSaveTest, TheDesktopFlavourKeepsTheProfileLocal) {
    Begin("desktop");
    Live(profile_samples::Played(14));
    Calls calls;
    UserData::SaveData(true, true, calls.Start(), calls.Success(), calls.Failed());
    UserData::CloudLoad(true, calls.Start(), calls.Success(), calls.Failed());
    RunSeconds(0.3);
    // Neither request runs any callback, so a caller on desktop must not wait for an answer.
    EXPECT_EQ(calls.start + calls.success + calls.failed, 0);
    EXPECT_TRUE(store->Logged("Not supported in editor"));
    EXPECT_FALSE(std::filesystem::exists(cloudDir));
}

// Two installations: two data folders, one cloud folder, each a run of its own.
TEST_F(CloudSaveTest, ASaveInOneInstallationLoadsEqualInAnother) {
    for (const std::string platform : {"android", "ios"}) {
        // The platform is part of the folder name, so the second round does not open the first
        // round's data.
        const auto first = store->dir() / (platform + "-first");
        const auto second = store->dir() / (platform + "-second");
        // Stands in for Begin with a data folder of its own. The runtime restarts without
        // subsystems because they may start only after the preferences are open and the options
        // name the shared cloud folder. Games is configured last, once the subsystems are running.
        // The test clock is not set, as nothing here checks a time.
        const auto install = [&](const std::filesystem::path& data) {
            engine::Runtime::Restart(engine::LaunchOptions{.headless = true},
                                     engine::Runtime::Subsystems::None);
            std::filesystem::create_directories(data);
            PlayerPrefs::Open(data);
            const engine::LaunchOptions options{
                .headless = true, .dataDir = data, .cloudDir = cloudDir, .platform = platform};
            engine::Application::SetOptionsForTest(options);
            engine::Application::StartSubsystems(options);
            Games().SetSettings(Answering(true));
            Games().Configure(true, false);
        };

        install(first);
        OpenSettings();
        Live(profile_samples::Played(15));
        Calls save;
        UserData::SaveData(true, true, save.Start(), save.Success(), save.Failed());
        ASSERT_TRUE(RunUntil([&] { return save.answered(); })) << platform;
        ASSERT_EQ(save.success, 1) << platform;
        // The first installation is shut down completely before the second opens its own
        // preferences, leaving the cloud folder as the only thing they share.
        engine::Application::StopSubsystems();
        PlayerPrefs::Close();

        install(second);
        OpenSettings();
        // A new player's profile, so sample 15 can only have come from the cloud.
        UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
        Calls load;
        UserData::CloudLoad(true, load.Start(), load.Success(), load.Failed());
        ASSERT_TRUE(RunUntil([&] { return load.answered(); })) << platform;
        EXPECT_EQ(load.success, 1) << platform;
        PlatformCloudSave::GetIsGameData();
        RunSeconds(0.3);
        EXPECT_TRUE(PlatformCloudSave::isGameData()) << platform;
        // Decodes what was written to the second installation's storage, so the download must have
        // been saved and not just held in memory.
        EXPECT_EQ(*UserData::FromStoredText(Stored()), profile_samples::Played(15)) << platform;
        engine::Application::StopSubsystems();
        PlayerPrefs::Close();
        // Drops the loaded profile so that it does not reach the next platform's round or a later
        // test.
        UserData::SetInstance(nullptr);
    }
}

}  // namespace
