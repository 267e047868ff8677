#pragma once
// The game's assets with test stages in place of the real ones: a temporary
// folder that links every entry of the assets folder except Prefab/Stage (and
// every entry of Prefab but Stage), where a test writes the stage objects and
// segments it needs. Resources points at it while it lives. Switching folders
// empties the resource cache, so make it before anything is loaded and drop it
// after the world is gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "data/Constants.h"
#include "engine/core/Resources.h"
#include "support/AssetFolder.h"

namespace ride_test {

class StageAssets {
public:
    StageAssets() : real_(engine::Resources::Root()) {
        // AssetFolder already points Resources at the empty folder; fill it with links
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(real_)) {
            if (entry.path().filename() != "Prefab") {
                fs::create_directory_symlink(entry.path(),
                                             folder_.root() / entry.path().filename());
            }
        }
        fs::create_directories(folder_.root() / "Prefab");
        for (const fs::directory_entry& entry : fs::directory_iterator(real_ / "Prefab")) {
            if (entry.path().filename() != "Stage") {
                fs::create_directory_symlink(entry.path(),
                                             folder_.root() / "Prefab" / entry.path().filename());
            }
        }
        engine::Resources::ClearCache();
    }

    /// Writes a template at a resource path under the test folder.
    void Write(const std::string& resourcePath, const nlohmann::json& document) const {
        WriteFile(resourcePath + ".json", document.dump(1));
    }

    /// Writes any file (a material, a clip) at a path relative to the test folder. Paths
    /// that lead through a link into the game's own assets are refused.
    void WriteFile(const std::string& relative, const std::string& text) const {
        namespace fs = std::filesystem;
        fs::path inside = folder_.root();
        for (const fs::path& part : fs::path(relative).parent_path()) {
            inside /= part;
            if (fs::is_symlink(inside)) {
                ADD_FAILURE() << "StageAssets: " << relative
                              << " would be written into the game's assets; use Test/...";
                return;
            }
        }
        folder_.Write(relative, text);
    }

    /// A stage object with these numbers and segments (resource paths).
    void WriteStage(const std::string& resourcePath, float gameTime, float stageLength,
                    float frontMargin = 50.0f,
                    const nlohmann::json& segments = nlohmann::json::array(), int starIndex = 0,
                    const nlohmann::json& boostIndex = nlohmann::json::array()) const {
        Write(resourcePath, {{"name", "StageObject"},
                             {"components",
                              {{{"class", "StageObjectController"},
                                {"gameTime", gameTime},
                                {"stageLength", stageLength},
                                {"frontMargin", frontMargin},
                                {"gamePropObj", segments},
                                {"starIndex", starIndex},
                                {"boostIndex", boostIndex}}}}});
    }

    /// The same stage object at every theme, difficulty and stage index 0..19.
    void WriteEveryStage(float gameTime, float stageLength) const {
        for (const char* difficulty : Constants::difficultyPathStr) {
            for (const char* theme : Constants::themePathStr) {
                for (int i = 0; i < 20; ++i) {
                    WriteStage(std::string("Prefab/Stage/") + difficulty + "/" + theme +
                                   "/StageObject" + std::to_string(i),
                               gameTime, stageLength);
                }
            }
        }
    }

    const std::filesystem::path& root() const { return folder_.root(); }

private:
    std::filesystem::path real_;
    engine_test::AssetFolder folder_;
};

}  // namespace ride_test
