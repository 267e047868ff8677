// Building a long stage at ride start: BackgroundManager::GenerateBackground
// with the game's road, scenery, end point and track templates, over a stage
// object of 60 segments (3,000 units) of coins, obstacles, a star and a boost
// charger each. The stage and its segments are written to a temporary assets
// folder that links the game's own assets for everything else.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/UserConfig.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "ride/stage/BackgroundManager.h"
#include "ride/stage/StageObjectController.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Theme = UserConfig::GameTheme;

constexpr int kSegments = 60;
constexpr float kSegmentLength = 50.0f;

/// The game's assets with a long stage 0 of every theme at Hard.
class LongStageAssets {
public:
    // Remembers the root in force before the switch, since the links below are made from it and
    // the destructor puts it back.
    LongStageAssets() : real_(engine::Resources::Root()) {
        // The process id keeps two benchmark runs at the same time out of each other's folder.
        root_ = fs::temp_directory_path() / ("vondrel-bench-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Prefab");
        for (const fs::directory_entry& e : fs::directory_iterator(real_)) {
            // Prefab has to be a real folder here: through a link, the files written below would
            // land in the game's own assets. Stage is left out of the next loop for the same
            // reason.
            if (e.path().filename() != "Prefab") {
                fs::create_directory_symlink(e.path(), root_ / e.path().filename());
            }
        }
        for (const fs::directory_entry& e : fs::directory_iterator(real_ / "Prefab")) {
            if (e.path().filename() != "Stage") {
                fs::create_directory_symlink(e.path(), root_ / "Prefab" / e.path().filename());
            }
        }
        json children = json::array(
            {{{"name", "EndPoint"}, {"position", {0, 0, kSegmentLength}}},
             {{"template", "Prefab/Track/Star"}, {"name", "Star"}, {"position", {0, 1, 25}}},
             {{"template", "Prefab/Track/BoostCharger"},
              {"name", "BoostCharger"},
              {"position", {2, 1, 40}}}});
        for (int i = 0; i < 10; ++i) {
            // Coins cycle through five x positions from -2 to 2 and lie 4 units apart in z: i = 7
            // gives x = 0, z = 28, and the last one is at z = 36, inside the 50-unit segment.
            children.push_back(
                {{"template", "Prefab/Track/Coin"}, {"position", {-2 + (i % 5), 1, 4 * i}}});
        }
        for (const char* obstacle : {"Prefab/Track/Barrel", "Prefab/Track/Cone"}) {
            children.push_back({{"template", obstacle}, {"position", {-3, 0, 30}}});
        }
        // One template serves all 60 segments, as the stage below repeats its path.
        Write("Prefab/BenchSegment", {{"name", "Segment"}, {"children", children}});
        for (const char* theme : {"WheatField", "Lava"}) {
            Write(std::string("Prefab/Stage/Hard/") + theme + "/StageObject0",
                  {{"name", "StageObject"},
                   {"components",
                    {{{"class", "StageObjectController"},
                      {"gameTime", 90},
                      {"stageLength", 50 + kSegments * kSegmentLength + 20},
                      {"frontMargin", 50},
                      {"gamePropObj", std::vector<std::string>(kSegments, "Prefab/BenchSegment")},
                      {"starIndex", 17},
                      {"boostIndex", {5, 25, 45}}}}}});
        }
        // Switched last, when every link and file is in place.
        engine::Resources::SetRoot(root_);
    }
    ~LongStageAssets() {
        // The root goes back before the folder is deleted, so it never points at a missing place.
        // Deleting removes the links themselves and leaves the assets they lead to.
        engine::Resources::SetRoot(real_);
        std::error_code ec;
        // The error_code overload reports a failure without throwing, as an exception leaving a
        // destructor would end the program.
        fs::remove_all(root_, ec);
    }

private:
    void Write(const std::string& path, const json& doc) const {
        const fs::path file = root_ / (path + ".json");
        fs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when Write returns.
        std::ofstream(file) << doc.dump();
    }
    fs::path real_;
    fs::path root_;
};

/// A manager set up as the ride scene sets it.
BackgroundManager* MakeManager(engine::Camera* camera) {
    auto* m = engine::GameObject::Create("BackgroundManager")->AddComponent<BackgroundManager>();
    auto load = [](const std::string& path) {
        return engine::Resources::Load<engine::Prefab>(path);
    };
    for (const char* theme : {"WheatField", "Jungle", "Railroad", "Lava", "Snow"}) {
        m->roadObj.push_back(load(std::string("Prefab/Background/") + theme + "/Road"));
    }
    m->wheatFieldPropObj = {load("Prefab/Background/WheatField/Fields"),
                            load("Prefab/Background/WheatField/Farm"),
                            load("Prefab/Background/WheatField/Orchard")};
    m->lavaPropObj = {load("Prefab/Background/Lava/Prop")};
    m->endPointObj = load("Prefab/Track/EndPoint");
    m->mainCam = camera;
    return m;
}

/// Builds stage `index` of `theme` at Hard again and again, after one build that
/// loads and caches every template, model and material.
void BuildStage(benchmark::State& state, Theme theme, int index, float expectedEnd) {
    engine::Camera* camera =
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    BackgroundManager* first = MakeManager(camera);
    first->GenerateBackground(theme, UserConfig::GameDifficulty::Hard, index);
    // An exact float comparison works because the expected ends, such as 50 + 60 * 50 = 3,050, are
    // whole numbers a float holds exactly. It catches a stage that loaded with the wrong length
    // before anything is timed.
    if (first->StageObject() == nullptr || first->StageObject()->GamePropEndDist() != expectedEnd) {
        state.SkipWithError("the stage did not build");
        return;
    }
    for (auto _ : state) {
        // Emptying the world and setting up a new camera and manager stay off the clock. The
        // camera is made anew because the manager keeps a pointer to it, and the old one belonged
        // to the world just cleared.
        state.PauseTiming();
        engine::World::Get().Clear();
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        BackgroundManager* manager = MakeManager(camera);
        state.ResumeTiming();
        manager->GenerateBackground(theme, UserConfig::GameDifficulty::Hard, index);
        benchmark::DoNotOptimize(manager->StageObject());
    }
    engine::World::Get().Clear();
}

// Works for the themes LongStageAssets writes a stage 0 for, WheatField and Lava; another theme
// needs its name in that list first.
void BuildLongStage(benchmark::State& state, Theme theme) {
    engine::World::Get().Clear();
    engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
    {
        // The inner scope puts the asset root back and deletes the temporary folder before the
        // subsystems stop.
        LongStageAssets assets;
        BuildStage(state, theme, 0, 50.0f + kSegments * kSegmentLength);
        state.counters["segments"] = kSegments;
    }
    engine::Application::StopSubsystems();
}

/// The longest stage the game ships: Hard Jungle index 19 (1,940 units, 14 segments).
void BM_GenerateBackgroundLongestShippedStage(benchmark::State& state) {
    engine::World::Get().Clear();
    engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
    // 1,900 is the distance at which the stage's props must end, short of its full 1,940 units;
    // BuildStage skips the benchmark if it differs.
    BuildStage(state, Theme::Jungle, 19, 1900.0f);
    engine::Application::StopSubsystems();
}
BENCHMARK(BM_GenerateBackgroundLongestShippedStage)->Unit(benchmark::kMillisecond);

void BM_GenerateBackgroundLongWheatFieldStage(benchmark::State& state) {
    BuildLongStage(state, Theme::WheatField);
}
void BM_GenerateBackgroundLongLavaStage(benchmark::State& state) {
    BuildLongStage(state, Theme::Lava);
}
BENCHMARK(BM_GenerateBackgroundLongWheatFieldStage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateBackgroundLongLavaStage)->Unit(benchmark::kMillisecond);

}  // namespace
