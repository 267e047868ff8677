// The games-service stand-in: its settings file, sign-in answered by the
// settings or on the prompt, saved games with their versions and conflicts,
// scripted failures, achievements kept in the cloud folder, and writes that a
// kill cannot tear.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/CommandLine.h"
#include "engine/core/Input.h"
#include "platform/gamesvc/CloudFolder.h"
#include "platform/gamesvc/GamesService.h"
#include "support/GamesFixture.h"

namespace {

using platform::CloudFolder;
using platform::GamesService;
using platform::GamesServiceSettings;
using platform::SavedGame;
using platform::SavedGameRequestStatus;
using Status = platform::SavedGameRequestStatus;
using namespace std::chrono_literals;

// Runs the service frame by frame and checks its answers, its cloud files and its overlays.
// Requests answer through callbacks, so the fixture's helpers start a request, run frames until
// the callback has set a flag, and hand back the status and value as if the call were synchronous.
// Saved-game tests sign in, take a SavedGame from Open and pass it to Commit or Read; two commits
// over the same opened value make a conflict. Settings and the clock can be changed between calls,
// which is how failures and later uploads are staged. The settings and folder-path tests call
// static functions without starting the service.
TEST(GamesServiceSettingsTest, EachKeyIsReadOrRejectedOnItsOwn) {
    struct Case {
        const char* json;
        bool (*holds)(const GamesServiceSettings&);
        const char* problem;  // "" when none
    };
    // Some cases pair a bad key with a good one: latencySeconds -1 falls back to 0.5 while
    // failRead beside it is still taken, so one bad value does not discard the rest.
    const Case cases[] = {
        {R"({"signIn":"refuse","latencySeconds":2})",
         [](const GamesServiceSettings& s) {
             return s.signIn == GamesServiceSettings::SignInMode::Refuse &&
                    s.latencySeconds == 2.0f;
         },
         ""},
        {R"({"signIn":"maybe"})",
         [](const GamesServiceSettings& s) {
             return s.signIn == GamesServiceSettings::SignInMode::Accept;  // the headless default
         },
         "signIn"},
        {R"({"latencySeconds":-1,"failRead":true})",
         [](const GamesServiceSettings& s) { return s.latencySeconds == 0.5f && s.failRead; },
         "latencySeconds"},
        {R"({"failOpen":"yes","signedIn":true})",
         [](const GamesServiceSettings& s) { return !s.failOpen && s.signedIn; }, "failOpen"},
        {R"({"playerName":""})",
         [](const GamesServiceSettings& s) { return s.playerName == "Rider"; }, "playerName"},
        {R"([1,2])", [](const GamesServiceSettings& s) { return !s.failCommit; }, "not a JSON"},
    };
    for (const Case& c : cases) {
        std::string problems;
        // The true asks for the headless defaults, under which a bad signIn falls back to Accept;
        // Defaults(false) below gives Prompt instead.
        const GamesServiceSettings s = GamesServiceSettings::Parse(c.json, true, problems);
        EXPECT_TRUE(c.holds(s)) << c.json;
        // The no-problem case needs its own branch, because searching for an empty string succeeds
        // in any text.
        if (*c.problem == '\0') {
            EXPECT_EQ(problems, "") << c.json;
        } else {
            // The message has to contain the key's name; the rest of its wording is free to
            // change.
            EXPECT_NE(problems.find(c.problem), std::string::npos) << c.json << ": " << problems;
        }
    }
    EXPECT_EQ(GamesServiceSettings::Defaults(false).signIn,
              GamesServiceSettings::SignInMode::Prompt);
}

TEST(CloudFolderTest, TheFolderIsTheFlagsOrBesideThePreferences) {
    // Both flags are given, so the result shows that the cloud flag wins over the data directory.
    const auto parsed = engine::ParseCommandLine({"--data-dir", "/d", "--cloud-dir", "/shared"});
    ASSERT_EQ(parsed.action, engine::ParsedCommandLine::Action::Run);
    // Path takes no arguments and reads the application's options, so they must be set before it
    // is called.
    engine::Application::SetOptionsForTest(parsed.options);
    EXPECT_EQ(CloudFolder::Path(), std::filesystem::path("/shared"));
    engine::Application::SetOptionsForTest({.headless = true, .dataDir = "/d"});
    EXPECT_EQ(CloudFolder::Path(), std::filesystem::path("/d/cloud"));
    // An empty folder is an error at parsing and does not fall back to the data directory.
    EXPECT_EQ(engine::ParseCommandLine({"--cloud-dir", ""}).action,
              engine::ParsedCommandLine::Action::Error);
}

class GamesServiceTest : public testing_support::GamesFixture {
protected:
    void SetUp() override {
        GamesFixture::SetUp();
        Start("android");
        Games().Configure(true, false);
        Games().SetAchievements({{"a1", "T1", "D", ""}, {"a2", "T2", "D", ""}});
        // The service reads the time through this member, so a test that moves now changes the
        // next timestamp without waiting.
        Games().SetClock([this] { return now; });
    }
    // A failed ASSERT leaves this helper only; the test that called it carries on.
    void SignIn() {
        bool done = false;
        Games().Authenticate([&done](bool) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_TRUE(Games().IsAuthenticated());
    }
    // Shared by Open and Commit. The status starts as an error, so a callback that never arrives
    // cannot pass for Success.
    struct OpenResult {
        Status status = Status::InternalError;
        SavedGame game;
    };
    OpenResult Open(const std::string& name) {
        OpenResult result;
        bool done = false;
        Games().OpenWithAutomaticConflictResolution(
            name, platform::DataSource::ReadCacheOrNetwork,
            platform::ConflictResolutionStrategy::UseLongestPlaytime,
            [&](Status status, const SavedGame& game) {
                // Stored by value, so the saved game can be used after the callback has returned.
                result = {status, game};
                done = true;
            });
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return result;
    }
    // The bytes are copied by range and not as a C string, so zero bytes inside them reach the
    // service.
    OpenResult Commit(const SavedGame& game, std::chrono::milliseconds played,
                      const std::string& bytes) {
        OpenResult result;
        bool done = false;
        Games().CommitUpdate(game, {"Saved game at now", played},
                             std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                             [&](Status status, const SavedGame& written) {
                                 result = {status, written};
                                 done = true;
                             });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return result;
    }
    std::pair<Status, std::string> Read(const SavedGame& game) {
        std::pair<Status, std::string> result{Status::InternalError, ""};
        bool done = false;
        Games().ReadBinaryData(game, [&](Status status, const std::vector<std::uint8_t>& bytes) {
            result = {status, std::string(bytes.begin(), bytes.end())};
            done = true;
        });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return result;
    }

    // The value is 10:40 on that day; a fixed start lets timestamps be compared exactly, whatever
    // the machine's clock says.
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::time_point(1798800000s);  // 2027-01-01 UTC
};

TEST_F(GamesServiceTest, SignInIsAnsweredAfterTheLatencyAndEveryWaitingRequestGetsTheAnswer) {
    // Refusal goes first, so the second pass also shows that a refused player can ask again and be
    // accepted.
    for (const bool accept : {false, true}) {
        Games().SetSettings(Answering(accept));
        int answers = 0;
        int yes = 0;
        // Both requests are made before any frame runs, so the second arrives while the first is
        // still waiting.
        for (int i = 0; i < 2; ++i) {
            Games().Authenticate([&](bool ok) {
                ++answers;
                yes += ok ? 1 : 0;
            });
        }
        // The checks fall at 0.05 s and about 0.15 s after the requests, so the latency that
        // Answering sets has to lie between them.
        RunSeconds(0.05);
        EXPECT_EQ(answers, 0) << "answered before the latency";
        RunSeconds(0.1);
        EXPECT_EQ(answers, 2);
        EXPECT_EQ(yes, accept ? 2 : 0);
        EXPECT_EQ(Games().IsAuthenticated(), accept);
    }
}

TEST_F(GamesServiceTest, ThePromptSignsInOnItsButtonAndTheBackKeyRefuses) {
    Settings prompt = Answering(true);
    prompt.signIn = Settings::SignInMode::Prompt;
    // With no latency the prompt is up within the two frames run below.
    prompt.latencySeconds = 0.0f;
    Games().SetSettings(prompt);

    std::vector<bool> answers;
    Games().Authenticate([&](bool ok) { answers.push_back(ok); });
    RunFrames(2);
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::SignInPrompt);
    EXPECT_TRUE(engine::Input::isCaptured()) << "the game under the prompt must not get the press";
    // The key is held down for one whole frame before its release, so that the service sees the
    // press.
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    RunFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::None);

    Games().Authenticate([&](bool ok) { answers.push_back(ok); });
    RunFrames(1);
    ClickButton(GamesService::kSignInAcceptX, GamesService::kSignInButtonsY);
    // The refusal is still the first entry, so the answer to this second request is the one at
    // index 1.
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1]);
    EXPECT_TRUE(Games().IsAuthenticated());
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::None);
}

TEST_F(GamesServiceTest, ASavedGameKeepsItsBytesMetadataAndUtcTimeInTheCloudFolder) {
    SignIn();
    const OpenResult fresh = Open("gameData");
    // Opening a name that was never saved is a success with hasData false, not an error.
    ASSERT_EQ(fresh.status, Status::Success);
    EXPECT_FALSE(fresh.game.metadata.hasData);

    // Moving the clock between open and commit shows that the timestamp is taken at the commit.
    now += 90s;
    // The length is explicit because the text holds a zero byte: 7 + 1 + 5 = 13. Without it the
    // string would end after "profile".
    const OpenResult written = Commit(fresh.game, 5h, std::string("profile\0bytes", 13));
    ASSERT_EQ(written.status, Status::Success);
    EXPECT_EQ(written.game.metadata.lastModifiedTimestamp, now);

    const OpenResult again = Open("gameData");
    ASSERT_EQ(again.status, Status::Success);
    EXPECT_TRUE(again.game.metadata.hasData);
    EXPECT_EQ(again.game.metadata.totalTimePlayed, 5h);
    EXPECT_EQ(again.game.metadata.description, "Saved game at now");
    EXPECT_EQ(again.game.metadata.lastModifiedTimestamp, now);
    EXPECT_EQ(Read(again.game), std::make_pair(Status::Success, std::string("profile\0bytes", 13)));

    // the state is files in the cloud folder, with no temporary file left behind
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cloudDir)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().filename().string());
        }
    }
    // The whole tree is searched and the list must match exactly, so a leftover conflict copy
    // would fail here too.
    EXPECT_EQ(files, std::vector<std::string>{"gameData.save"});
}

TEST_F(GamesServiceTest, OfTwoCommitsOverOneVersionTheLongerPlayedTimeWins) {
    struct Case {
        std::chrono::milliseconds firstPlayed, secondPlayed;
        const char* winner;
    };
    // played time is the time of day of the upload: the date does not count
    const Case cases[] = {{23h, 8h, "first"}, {8h, 23h, "second"}, {12h, 12h, "first"}};
    for (const Case& c : cases) {
        SignIn();
        // Opened afresh in each pass, so the first commit below is a plain write over the "next"
        // that the previous pass left.
        const SavedGame base = Open("gameData").game;
        ASSERT_EQ(Commit(base, c.firstPlayed, "first").status, Status::Success);
        now += 72h;  // the other installation uploads three days later
        // This reuses base, which the first commit has already replaced. The commit still
        // succeeds; the conflict is settled by the next Open. With 23h against 8h the first copy
        // wins although the second came three days later, and the 12h tie keeps the first.
        ASSERT_EQ(Commit(base, c.secondPlayed, "second").status, Status::Success);
        const OpenResult resolved = Open("gameData");
        ASSERT_EQ(resolved.status, Status::Success);
        EXPECT_EQ(Read(resolved.game).second, c.winner)
            << c.firstPlayed.count() << " vs " << c.secondPlayed.count();
        EXPECT_FALSE(std::filesystem::exists(cloudDir / "saved-games" / "gameData.conflict.save"));
        // a commit over the resolved version is a plain write again
        ASSERT_EQ(Commit(resolved.game, 1h, "next").status, Status::Success);
        // One hour is less than the winner had, yet "next" is what reads back: played time is
        // compared only when there is a conflict.
        EXPECT_EQ(Read(Open("gameData").game).second, "next");
    }
}

TEST_F(GamesServiceTest, ScriptedFailuresAndBadRequestsAnswerWithAStatusAndChangeNothing) {
    SignIn();
    ASSERT_EQ(Commit(Open("gameData").game, 1h, "kept").status, Status::Success);
    // Kept for the end of the test, where a game opened while signed in is used after signing out.
    const SavedGame open = Open("gameData").game;

    struct Case {
        const char* what;
        void (*script)(Settings&);
        Status open, commit, read;
    };
    const Case cases[] = {
        {"open fails", [](Settings& s) { s.failOpen = true; }, Status::TimeoutError,
         Status::Success, Status::Success},
        {"commit fails", [](Settings& s) { s.failCommit = true; }, Status::Success,
         Status::TimeoutError, Status::Success},
        {"read fails", [](Settings& s) { s.failRead = true; }, Status::Success, Status::Success,
         Status::TimeoutError},
    };
    for (const Case& c : cases) {
        Games().SetSettings(Answering(true));
        // Opened while everything works, because the failOpen case could not get a game to read
        // and commit.
        const SavedGame game = Open("gameData").game;
        Settings s = Answering(true);
        c.script(s);
        Games().SetSettings(s);
        EXPECT_EQ(Open("gameData").status, c.open) << c.what;
        // Read comes before Commit, so it still works on the version that was opened.
        EXPECT_EQ(Read(game).first, c.read) << c.what;
        EXPECT_EQ(Commit(game, 2h, "changed").status, c.commit) << c.what;
        Games().SetSettings(Answering(true));
        // A failed open or read does not stop the commit from a game already in hand, so only the
        // "commit fails" case expects the old bytes.
        const std::string expected = c.commit == Status::Success ? "changed" : "kept";
        EXPECT_EQ(Read(Open("gameData").game).second, expected) << c.what;
        // Puts the starting content back through a newly opened game, which avoids a conflict with
        // the 2h commit above.
        ASSERT_EQ(Commit(Open("gameData").game, 1h, "kept").status, Status::Success);
    }

    // names that would leave the folder are refused
    for (const char* name : {"../escape", "a/b", "", ".hidden"}) {
        EXPECT_EQ(Open(name).status, Status::BadInputError) << name;
    }
    // Saved games lie in the saved-games subfolder, so "../escape" would have landed here, one
    // level up.
    EXPECT_FALSE(std::filesystem::exists(cloudDir / "escape.save"));

    // signed out, every request is refused
    Games().SignOut();
    EXPECT_EQ(Open("gameData").status, Status::AuthenticationError);
    // Having opened the game earlier gives no right to it now; the sign-in is checked again on
    // each of these requests.
    EXPECT_EQ(Read(open).first, Status::AuthenticationError);
    EXPECT_EQ(Commit(open, 1h, "x").status, Status::AuthenticationError);
}

TEST_F(GamesServiceTest, ADamagedCloudCopyReadsAsNoCopy) {
    SignIn();
    ASSERT_EQ(Commit(Open("gameData").game, 1h, std::string(300, 'p')).status, Status::Success);
    const auto file = cloudDir / "saved-games" / "gameData.save";
    // Cutting off the last 10 bytes imitates a file that was only partly stored.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 10);
    const OpenResult damaged = Open("gameData");
    ASSERT_EQ(damaged.status, Status::Success);
    EXPECT_FALSE(damaged.game.metadata.hasData);
    // Reading a game without data succeeds with no bytes, so a caller must look at hasData to tell
    // it from a failure.
    EXPECT_EQ(Read(damaged.game), std::make_pair(Status::Success, std::string()));
}

TEST_F(GamesServiceTest, AchievementsAreKeptInTheCloudFolderOnlyWhenSignedIn) {
    int taken = 0;
    const auto count = [&taken](bool ok) { taken += ok ? 1 : 0; };
    Games().ReportProgress("a1", 100.0, count);  // signed out: dropped
    SignIn();
    Games().ReportProgress("a2", 50.0, count);  // not complete yet
    Games().ReportProgress("a2", 100.0, count);
    Games().ReportProgress("nope", 100.0, count);  // an id the service does not know
    RunSeconds(0.2);
    EXPECT_EQ(Games().UnlockedAchievements(), std::vector<std::string>{"a2"});
    // Two of the four reports answer true while one id is unlocked, so an accepted report need not
    // unlock anything.
    EXPECT_EQ(taken, 2);

    Settings failing = Answering(true);
    failing.failReport = true;
    Games().SetSettings(failing);
    // The id is known, the progress is full and the player is signed in, so the scripted failure
    // alone keeps a1 off the list.
    Games().ReportProgress("a1", 100.0, count);
    RunSeconds(0.2);
    EXPECT_EQ(Games().UnlockedAchievements(), std::vector<std::string>{"a2"});

    // another run of the service on the same cloud folder sees the same list
    engine::Application::StopSubsystems();
    // No achievements are set and nobody signs in again here, so the list comes from what the
    // earlier run stored.
    Start("android");
    EXPECT_EQ(Games().UnlockedAchievements(), std::vector<std::string>{"a2"});
}

TEST_F(GamesServiceTest, TheAchievementsListOpensOnlySignedInAndClosesOnItsButton) {
    Games().ShowAchievementsUI();
    RunFrames(1);
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::None);
    SignIn();
    Games().ShowAchievementsUI();
    RunFrames(1);
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::Achievements);
    ClickButton(GamesService::kAchievementsCloseX, GamesService::kAchievementsCloseY);
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::None);
    // The overlay is already gone after the click, but the input capture is checked one frame
    // later.
    RunFrames(1);
    EXPECT_FALSE(engine::Input::isCaptured());
}

TEST_F(GamesServiceTest, AKilledWriterLeavesTheOldCopyOrTheNewOneWhole) {
    const auto file = cloudDir / "torn.save";
    // 2 << 20 is 2,097,152 bytes; a large copy takes longer to write, which makes it likelier that
    // the kill lands in the middle of one.
    constexpr size_t kSize = 2u << 20;
    // A whole copy exists before the first fork, so a child killed before it finishes any write
    // still leaves something to read.
    ASSERT_TRUE(CloudFolder::WriteAtomically(file, std::string(kSize, 'a')));
    for (int round = 0; round < 3; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child never returns into the test runner. Successive
            // copies alternate between b and c, so neighbouring writes always differ.
            for (char c = 'b';; c = c == 'b' ? 'c' : 'b') {
                CloudFolder::WriteAtomically(file, std::string(kSize, c));
            }
        }
        // The waits are 30, 50 and 70 ms, so the kills fall at different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 20 * round));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing can write while the file is read below.
        waitpid(child, nullptr, 0);
        const auto text = CloudFolder::Read(file);
        ASSERT_TRUE(text.has_value());
        ASSERT_EQ(text->size(), kSize);
        // Each copy is one letter repeated, so any character unlike the first means that two
        // writes were mixed. Which letter survived does not matter.
        EXPECT_EQ(text->find_first_not_of(text->front()), std::string::npos) << "torn copy";
    }
    // a target that cannot be replaced keeps what is there
    std::filesystem::create_directories(cloudDir / "dir.save");
    // A file cannot take the place of a directory, so the write has to report failure and leave
    // the directory standing.
    EXPECT_FALSE(CloudFolder::WriteAtomically(cloudDir / "dir.save", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(cloudDir / "dir.save"));
}

}  // namespace
