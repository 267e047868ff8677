// A whole ride through the real program: the ride scene on the hand-made stage
// of tests/data/ride (coins, the star, a boost charger with a crate right
// behind it, a barrel to crash into, a jump board, an oil slick, the end
// point), steered by tests/data/ride/scenario.json with the pointer and the
// arrow keys. The trace must tell the ride in order, the watched fields must
// agree with it, the stored profile must hold what the ride earned, and a
// second run must write the same trace byte for byte.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "platform/gamesvc/GamesService.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kRideData = fs::path(VONDREL_TEST_DATA_DIR) / "ride";
constexpr int kFrames = 1300;
const char* const kWatch =
    "InGameManager.remainGameTime,InGameManager.currentProgress,InGameManager.crashCount,"
    "RiderController.driveState,RiderController.isJump,RiderController.isSlide,"
    "RiderController.CurrentGameGold,InGameUIController.isGameOverShown";

// The profile the ride starts from (tests/data/ride/start_profile.json): stage 1 of
// WheatField Easy selected (stage 0 is cleared, so there is no tutorial), the first bike
// with extra gold level 1, so that a coin is worth 2.
constexpr int kCoinWorth = 2;
constexpr int kCoins = 7;
constexpr int kEasyClearReward = 250;

struct Result {
    int code = -1;
    std::string out;
};

Result Shell(const std::string& command) {
    Result r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) {
        r.out.append(buf.data(), n);
    }
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

/// The profile tool on a file: its stdout, or a failed expectation.
std::string ProfileTool(const std::string& command, const fs::path& input) {
    const Result r =
        Shell(std::string(VONDREL_PROFILE_TOOL) + " " + command + " < " + Quoted(input));
    EXPECT_EQ(r.code, 0) << r.out;
    return r.out;
}

class RideScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vondrel-ride-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const Result made = Shell(Quoted(kRideData / "make_assets.sh") + " " + Quoted(assets()));
        ASSERT_EQ(made.code, 0) << made.out;
        WriteStartProfile();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path assets() const { return dir_ / "assets"; }
    fs::path dir() const { return dir_; }
    fs::path data() const { return dir_ / "data"; }

    Result Game(const std::string& args) const {
        return Shell("env VONDREL_ASSETS=" + Quoted(assets()) + " " + VONDREL_BINARY + " " + args);
    }

    /// A fresh data folder holding the start profile.
    void ResetData() const {
        fs::remove_all(data());
        fs::create_directories(data());
        engine::PlayerPrefs::Open(data());
        engine::PlayerPrefs::SetString("GameData", startProfile_);
        engine::PlayerPrefs::Close();
    }

    /// Runs the ride from the start profile and returns its trace; setUp writes
    /// into the fresh data folder before the run.
    std::string Ride(const std::string& name, const std::string& extra = "",
                     const std::function<void()>& setUp = {}) const {
        ResetData();
        if (setUp) {
            setUp();
        }
        const fs::path trace = dir_ / (name + ".jsonl");
        const Result r = Game("--headless --scene Scenes/InGameScene --seed 7 --frames " +
                              std::to_string(kFrames) + " --script " +
                              Quoted(kRideData / "scenario.json") + " --trace " + Quoted(trace) +
                              " --watch " + kWatch + " --data-dir " + Quoted(data()) + " " + extra);
        EXPECT_EQ(r.code, 0) << r.out;
        return ReadAll(trace);
    }

    /// The profile stored in the data folder, as the profile tool decodes it.
    json StoredProfile() const {
        engine::PlayerPrefs::Open(data());
        const std::string stored = engine::PlayerPrefs::GetString("GameData");
        engine::PlayerPrefs::Close();
        std::ofstream(dir_ / "stored.txt") << stored;
        return json::parse(ProfileTool("decode", dir_ / "stored.txt"));
    }

private:
    void WriteStartProfile() {
        startProfile_ = ProfileTool("encode", kRideData / "start_profile.json");
        ASSERT_FALSE(startProfile_.empty());
    }

    fs::path dir_;
    std::string startProfile_;
};

struct Trace {
    /// What the rider went through, in order: the contact handlers' lines, the result
    /// screen's line and the one-shot sounds (not the music nor the motor loop).
    std::vector<std::string> story;
    /// The first frame each story entry appeared.
    std::map<std::string, int> firstFrame;
    /// Watched values by field, one per frame from frame 0.
    std::map<std::string, std::vector<json>> watch;
    json lastSave;
};

Trace ReadTrace(const std::string& text) {
    Trace t;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const json entry = json::parse(line);
        const std::string type = entry["type"];
        const int frame = entry["frame"];
        std::string told;
        if (type == "log") {
            const std::string logText = entry["text"];
            for (const char* prefix : {"Rider ", "Boost ", "ResultUIController."}) {
                if (logText.rfind(prefix, 0) == 0) {
                    told = logText;
                }
            }
        } else if (type == "sound") {
            const std::string path = entry["path"];
            if (path.rfind("Sounds/BGM/", 0) != 0 && path != "Sounds/SFX/bike_motor") {
                told = path;
            }
        } else if (type == "watch") {
            std::vector<json>& column = t.watch[entry["field"]];
            EXPECT_EQ(static_cast<int>(column.size()), frame) << entry["field"];
            column.push_back(entry["value"]);
        } else if (type == "profile") {
            t.lastSave = entry;
        }
        if (!told.empty()) {
            t.story.push_back(told);
            t.firstFrame.emplace(told, frame);
        }
    }
    return t;
}

std::vector<std::string> ExpectedStory() {
    // the shop closes itself when the scene starts, with its popup sound
    std::vector<std::string> story{"Sounds/UI/sfx_popup"};
    for (int i = 0; i < kCoins; ++i) {
        story.push_back("Rider enters Coin" + std::to_string(i));
        story.emplace_back("Sounds/SFX/bike_coin");
    }
    // the stage keeps the star and the charger of its first segment only: the ones laid
    // on the rider's line in the last segment stay switched off
    story.insert(story.end(),
                 {"Rider enters Star", "Sounds/SFX/bike_star", "Rider enters BoostCharger",
                  "Sounds/SFX/bike_boost", "Boost smashes SmashedCrate", "Rider hits CrashBarrel",
                  "Rider enters JumpingBoard", "Rider enters Oil", "Rider enters EndPoint",
                  // cleared, not without a crash, star collected
                  "ResultUIController.SetOnUI(curr 101, prev 000)"});
    return story;
}

TEST_F(RideScenarioTest, AWholeRideFromCoinsToTheClear) {
    // the test stage and its segments load like every other template
    const Result check = Game("--check-assets");
    ASSERT_EQ(check.code, 0) << check.out;

    const std::string first = Ride("first");
    const json stored = StoredProfile();
    const std::string second = Ride("second");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the same seed and script must give the same trace";

    const Trace t = ReadTrace(first);
    EXPECT_EQ(t.story, ExpectedStory());
    for (const auto& [field, column] : t.watch) {
        ASSERT_EQ(static_cast<int>(column.size()), kFrames) << field;
    }
    const auto at = [&](const std::string& field, const std::string& event) {
        const auto found = t.firstFrame.find(event);
        return found == t.firstFrame.end() ? json() : t.watch.at(field)[found->second];
    };
    const auto& clock = t.watch.at("InGameManager.remainGameTime");
    const auto& crashes = t.watch.at("InGameManager.crashCount");

    // the crate is met during the boost, so it costs nothing
    EXPECT_EQ(at("RiderController.driveState", "Boost smashes SmashedCrate"), 1);
    EXPECT_EQ(at("InGameManager.crashCount", "Boost smashes SmashedCrate"), 0);

    // the barrel is the one crash: the count goes to 1 there and stays, and the clock
    // loses 1 s on top of the frame's tick
    const int hit = t.firstFrame.count("Rider hits CrashBarrel") != 0
                        ? t.firstFrame.at("Rider hits CrashBarrel")
                        : 0;
    ASSERT_GT(hit, 0);
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(crashes[static_cast<size_t>(f)], f < hit ? 0 : 1) << "frame " << f;
    }
    const float lost = clock[static_cast<size_t>(hit - 1)].get<float>() -
                       clock[static_cast<size_t>(hit)].get<float>();
    EXPECT_NEAR(lost, 1.0f + 1.0f / 60.0f, 1e-3f);

    // the board throws the rider up and it lands before the oil, which throws it aside
    EXPECT_EQ(at("RiderController.isJump", "Rider enters JumpingBoard"), true);
    EXPECT_EQ(at("RiderController.isJump", "Rider enters Oil"), false);
    EXPECT_EQ(at("RiderController.isSlide", "Rider enters Oil"), true);

    // the clear: progress at the end point, the banner up, the clock stopped with time left
    const int clear = t.firstFrame.count("Rider enters EndPoint") != 0
                          ? t.firstFrame.at("Rider enters EndPoint")
                          : 0;
    ASSERT_GT(clear, 0);
    EXPECT_GT(at("InGameManager.currentProgress", "Rider enters EndPoint").get<float>(), 0.98f);
    EXPECT_EQ(t.watch.at("InGameUIController.isGameOverShown").back(), true);
    const float left = clock[static_cast<size_t>(clear)].get<float>();
    EXPECT_GT(left, 10.0f);
    EXPECT_EQ(clock.back().get<float>(), left);
    EXPECT_EQ(t.watch.at("RiderController.CurrentGameGold").back(), kCoins * kCoinWorth);

    // what the ride earned is stored: coins, and two new missions of Easy (the clear and
    // the star) with a star each
    const json start = json::parse(ReadAll(kRideData / "start_profile.json"));
    const int gold = start["gold"].get<int>() + kCoins * kCoinWorth + 2 * kEasyClearReward;
    const int stars = start["star"].get<int>() + 2;
    EXPECT_EQ(stored["gold"], gold);
    EXPECT_EQ(stored["star"], stars);
    const json& easy = stored["stageUnlockInfo"][0][0];
    EXPECT_EQ(easy["stageStar"][1], json({true, false, true}));
    EXPECT_EQ(easy["stageUnlock"][1], 2);
    EXPECT_EQ(easy["stageUnlock"][2], 1) << "the next stage opens from the result screen";
    EXPECT_EQ(t.lastSave["gold"], gold);
    EXPECT_EQ(t.lastSave["star"], stars);
}

// Two installations on one cloud folder: the ride's result screen uploads the
// profile of a player signed in on the first, and the second loads it.
TEST_F(RideScenarioTest, TheRideUploadedByTheResultScreenLoadsInAnotherInstallation) {
    const fs::path cloud = dir() / "cloud";
    Ride("upload", "--platform android --cloud-dir " + Quoted(cloud), [this] {
        std::ofstream(data() / "gamesvc.json") << R"({"signedIn": true, "latencySeconds": 0})";
    });
    engine::PlayerPrefs::Open(data());
    const std::string first = engine::PlayerPrefs::GetString("GameData");
    engine::PlayerPrefs::Close();
    ASSERT_FALSE(first.empty());
    ASSERT_TRUE(fs::exists(cloud / "saved-games" / "gameData.save"));

    const fs::path second = dir() / "second";
    fs::create_directories(second);
    engine::PlayerPrefs::Open(second);
    const engine::LaunchOptions options{
        .headless = true, .dataDir = second, .cloudDir = cloud, .platform = "android"};
    engine::Application::SetOptionsForTest(options);
    engine::Application::StartSubsystems(options);
    platform::GamesServiceSettings settings;
    settings.signIn = platform::GamesServiceSettings::SignInMode::Accept;
    settings.latencySeconds = 0.0f;
    platform::GamesService::Instance()->SetSettings(settings);
    platform::GamesService::Instance()->Configure(true, false);
    UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
    bool loaded = false;
    UserData::CloudLoad(true, {}, [&loaded] { loaded = true; }, {});
    for (int frame = 0; frame < 60 && !loaded; ++frame) {
        engine::Application::Frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(loaded);
    const std::string stored = engine::PlayerPrefs::GetString("GameData");
    engine::Application::StopSubsystems();
    engine::PlayerPrefs::Close();
    EXPECT_EQ(*UserData::FromStoredText(stored), *UserData::FromStoredText(first));
    EXPECT_GT(UserData::FromStoredText(stored)->gold, 1000) << "the ride's gold came along";
    UserData::SetInstance(nullptr);
}

}  // namespace
