#pragma once
// The menu as a player meets it: the game run as a process, headless on the menu
// scene, driven by a script of presses, with the trace it wrote and the profile
// it left stored. Each test gets a folder of its own (data folder, script, trace).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/core/PlayerPrefs.h"
#include "support/RunCommand.h"

namespace testing_support {

struct Journey {
    int exitCode = -1;
    std::vector<nlohmann::json> trace;
    std::unique_ptr<UserData> stored;

    /// Trace entries matching a predicate.
    std::vector<nlohmann::json> Where(const std::function<bool(const nlohmann::json&)>& f) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : trace) {
            if (f(e)) {
                out.push_back(e);
            }
        }
        return out;
    }
    /// The result of the press of target (the first one), or "" when there was none.
    std::string Press(const std::string& target, size_t nth = 0) const {
        const auto presses = Where([&](const nlohmann::json& e) {
            return e.value("type", "") == "press" && e.value("target", "") == target;
        });
        return nth < presses.size() ? presses[nth].value("result", "") : "";
    }
    /// Frames at which a panel opened (open) or began closing.
    std::vector<std::int64_t> Panel(const std::string& name, bool open) const {
        std::vector<std::int64_t> frames;
        for (const auto& e : Where([&](const nlohmann::json& e) {
                 return e.value("type", "") == "panel" && e.value("name", "") == name &&
                        e.value("open", !open) == open;
             })) {
            frames.push_back(e.value("frame", -1));
        }
        return frames;
    }
    bool Logged(const std::string& prefix) const {
        return !Where([&](const nlohmann::json& e) {
                    return e.value("type", "") == "log" &&
                           e.value("text", "").rfind(prefix, 0) == 0;
                }).empty();
    }
    /// The values a preference was written with, in order.
    std::vector<nlohmann::json> Pref(const std::string& key) const {
        std::vector<nlohmann::json> values;
        for (const auto& e : Where([&](const nlohmann::json& e) {
                 return e.value("type", "") == "pref" && e.value("key", "") == key;
             })) {
            values.push_back(e["value"]);
        }
        return values;
    }
    bool Loaded(const std::string& scene) const {
        return !Where([&](const nlohmann::json& e) {
                    return e.value("type", "") == "scene" && e.value("name", "") == scene;
                }).empty();
    }
    bool Sounded(const std::string& path) const {
        return !Where([&](const nlohmann::json& e) {
                    return e.value("type", "") == "sound" && e.value("path", "") == path;
                }).empty();
    }
};

class MenuJourneyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("vondrel-menu-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// A stored player with this much gold and cash.
    void StoreProfile(int gold, int cash) const {
        StoreProfile([&](UserData& profile) {
            profile.gold = gold;
            profile.cash = cash;
        });
    }
    /// A stored new player, changed first.
    void StoreProfile(const std::function<void(UserData&)>& edit) const {
        UserData profile = UserData::NewPlayer();
        edit(profile);
        StoreProfile(profile);
    }
    void StoreProfile(const UserData& profile) const {
        engine::PlayerPrefs::Open(dir / "data");
        engine::PlayerPrefs::SetString(UserData::gameDataKey, UserData::ToStoredText(profile));
        engine::PlayerPrefs::Close();
    }
    void Ads(const std::string& json) const { std::ofstream(dir / "data" / "ads.json") << json; }

    Journey Play(const std::string& script, int frames, const std::string& options = "") const {
        std::ofstream(dir / "script.json") << script;
        const std::filesystem::path trace = dir / "trace.jsonl";
        const std::string command =
            "'" VONDREL_BINARY "' --headless --scene Scenes/MenuScene --seed 7 --frames " +
            std::to_string(frames) + " --script '" + (dir / "script.json").string() +
            "' --trace '" + trace.string() + "' --data-dir '" + (dir / "data").string() + "' " +
            options;
        const testing_support::CommandResult result = testing_support::RunCommand(command);
        Journey run;
        run.exitCode = result.exitCode;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            run.trace.push_back(nlohmann::json::parse(line));
        }
        engine::PlayerPrefs::Open(dir / "data");
        run.stored =
            UserData::FromStoredText(engine::PlayerPrefs::GetString(UserData::gameDataKey));
        engine::PlayerPrefs::Close();
        EXPECT_EQ(run.exitCode, 0) << result.err;
        return run;
    }

    std::filesystem::path dir;
};

}  // namespace testing_support
