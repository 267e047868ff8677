// The game as a process, headless, driven by tests/data/screens/
// revive_crash_clear_next.json: a ride on a short stage (3 s on the clock, a
// crate in the way, a finish) times out, revives with cash, crashes, clears,
// and the result screen's next-stage button starts the next ride. The trace
// must show the screens, their sounds and the profile saves in that order, and
// the profile left behind must hold the spent cash and the next stage.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/core/PlayerPrefs.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(VONDREL_TEST_DATA_DIR) / "screens";

/// The game's assets with the scripted stage in place of WheatField Easy 3 and 4: links
/// to every entry of assets/ but Prefab, and in Prefab to every entry but Stage and Segment.
void MakeAssets(const fs::path& root) {
    const fs::path real = VONDREL_ASSETS_DIR;
    fs::create_directories(root / "Prefab");
    for (const fs::directory_entry& e : fs::directory_iterator(real)) {
        if (e.path().filename() != "Prefab") {
            fs::create_directory_symlink(e.path(), root / e.path().filename());
        }
    }
    for (const fs::directory_entry& e : fs::directory_iterator(real / "Prefab")) {
        const fs::path name = e.path().filename();
        if (name != "Stage" && name != "Segment") {
            fs::create_directory_symlink(e.path(), root / "Prefab" / name);
        }
    }
    const fs::path stages = root / "Prefab/Stage/Easy/WheatField";
    fs::create_directories(stages);
    fs::copy_file(kData / "stage.json", stages / "StageObject3.json");
    fs::copy_file(kData / "stage.json", stages / "StageObject4.json");
    fs::create_directories(root / "Prefab/Segment/ScriptedRide");
    fs::copy_file(kData / "segment.json", root / "Prefab/Segment/ScriptedRide/Crate.json");
}

/// A player on WheatField Easy stage 3 (open) with 150 cash.
void MakeProfile(const fs::path& dataDir) {
    UserData profile = UserData::NewPlayer();
    profile.cash = 150;
    profile.selectedStageIndex = 3;
    profile.stageUnlockInfo[0][0].stageUnlock[3] = Stage::Unlock;
    engine::PlayerPrefs::Open(dataDir);
    engine::PlayerPrefs::SetString(UserData::gameDataKey, UserData::ToStoredText(profile));
    engine::PlayerPrefs::Close();
}

std::unique_ptr<UserData> StoredProfile(const fs::path& dataDir) {
    engine::PlayerPrefs::Open(dataDir);
    const std::string text = engine::PlayerPrefs::GetString(UserData::gameDataKey);
    engine::PlayerPrefs::Close();
    return UserData::FromStoredText(text);
}

/// One step of the expected story: the first trace line after the previous step that
/// matches.
struct Step {
    const char* what;
    std::function<bool(const nlohmann::json&)> matches;
};

Step Log(const char* what, std::string text) {
    return {what, [text](const nlohmann::json& e) {
                return e.value("type", "") == "log" && e.value("text", "").rfind(text, 0) == 0;
            }};
}
Step Sound(const char* what, std::string path) {
    return {what, [path](const nlohmann::json& e) {
                return e.value("type", "") == "sound" && e.value("path", "") == path;
            }};
}
Step Saved(const char* what, int cash, int star) {
    return {what, [cash, star](const nlohmann::json& e) {
                return e.value("type", "") == "profile" && e.value("cash", -1) == cash &&
                       e.value("star", -1) == star;
            }};
}
Step Watch(const char* what, std::string field, nlohmann::json value) {
    return {what, [field, value](const nlohmann::json& e) {
                return e.value("type", "") == "watch" && e.value("field", "") == field &&
                       e["value"] == value;
            }};
}
Step Scene(const char* what, std::string name) {
    return {what, [name](const nlohmann::json& e) {
                return e.value("type", "") == "scene" && e.value("name", "") == name;
            }};
}

TEST(ScriptedRideTest, TimeOutReviveCrashClearAndNextStageInOrder) {
    const fs::path dir =
        fs::temp_directory_path() / ("vondrel-scripted-ride-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    MakeAssets(dir / "assets");
    MakeProfile(dir / "data");
    // a player signed in to the games service, so the result screen's upload goes through
    std::ofstream(dir / "data" / "gamesvc.json") << R"({"signedIn": true, "latencySeconds": 0})";

    const fs::path trace = dir / "trace.jsonl";
    const std::string command =
        "VONDREL_ASSETS='" + (dir / "assets").string() +
        "' '" VONDREL_BINARY
        "' --headless --scene Scenes/InGameScene --seed 7 --frames 1800 --script '" +
        (kData / "revive_crash_clear_next.json").string() + "' --trace '" + trace.string() +
        "' --data-dir '" + (dir / "data").string() + "' --watch RiderController.isCrashed";
    const testing_support::CommandResult run = testing_support::RunCommand(command);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<nlohmann::json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    ASSERT_FALSE(events.empty());

    const std::vector<Step> story{
        Log("the clock runs out: the revive offer", "ReviveUIController.SetOnUI("),
        Saved("the revive is paid and stored", 50, 0),
        Log("the offer closes", "ReviveUIController: revived for 100 cash"),
        Watch("the bike hits the crate", "RiderController.isCrashed", true),
        Saved("the clear is stored at once: one mission, one star", 50, 1),
        Log("3 s later the result screen", "ResultUIController.SetOnUI(curr 100, prev 000)"),
        Saved("the result screen stores the profile", 50, 1),
        Log("and hands it to the cloud save", "Success File Opened"),
        Sound("the one new mission pays out", "Sounds/UI/result_coin"),
        Sound("one star pops in", "Sounds/UI/result_star1"),
        Saved("the next stage is stored", 50, 1),
        Scene("and the next ride starts", "Scenes/InGameScene"),
    };
    size_t at = 0;
    std::int64_t lastFrame = 0;
    for (const Step& step : story) {
        while (at < events.size() && !step.matches(events[at])) {
            ++at;
        }
        ASSERT_LT(at, events.size()) << "missing, or out of order: " << step.what;
        lastFrame = events[at].value("frame", 0);
        ++at;
    }
    // one coin and one star only: the crash kept the clean-ride mission and the star away
    int coins = 0;
    for (const nlohmann::json& e : events) {
        coins += e.value("path", "") == "Sounds/UI/result_coin" ? 1 : 0;
    }
    EXPECT_EQ(coins, 1);
    EXPECT_GT(lastFrame, 1600);

    const auto stored = StoredProfile(dir / "data");
    EXPECT_EQ(stored->cash, 50);
    EXPECT_EQ(stored->selectedStageIndex, 4);
    EXPECT_EQ(stored->stageUnlockInfo[0][0].stageUnlock[3], Stage::Clear);
    EXPECT_EQ(stored->stageUnlockInfo[0][0].stageUnlock[4], Stage::Unlock);
    EXPECT_EQ(stored->stageUnlockInfo[0][0].stageStar[3],
              (StageInfo::StarFlags{true, false, false}));
    fs::remove_all(dir);
}

}  // namespace
