// A ride frame as the headless program runs it (logic, physics, the HUD and the
// recording renderer): the ride scene on the hand-made test stage of
// tests/data/ride, ridden straight from the start line to the end point (the
// star, the boost charger, the crate smashed by the boost, the jump board, the
// oil and the clear). Each iteration is one frame of that ride.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "ride/session/InGameManager.h"

namespace fs = std::filesystem;

namespace {

/// Straight on, the rider reaches the end point after about 1,060 frames.
constexpr int kRideFrames = 1060;

/// The game's assets with the test stage in place of the stage catalogue, as
/// tests/data/ride/make_assets.sh lays them out.
void LinkAssets(const fs::path& out) {
    const fs::path assets = VONDREL_ASSETS_DIR;
    const fs::path testAssets = assets.parent_path() / "tests/data/ride/assets";
    fs::remove_all(out);
    fs::create_directories(out / "Prefab");
    for (const fs::directory_entry& entry : fs::directory_iterator(assets)) {
        if (entry.path().filename() != "Prefab") {
            fs::create_directory_symlink(entry.path(), out / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(assets / "Prefab")) {
        if (entry.path().filename() != "Stage") {
            fs::create_directory_symlink(entry.path(), out / "Prefab" / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(testAssets / "Prefab")) {
        fs::create_directory_symlink(entry.path(), out / "Prefab" / entry.path().filename());
    }
}

/// An empty world, fresh time, no tweens, no input: each repetition rides from the start.
void ResetWorld() {
    engine::World::Get().DestroyAll();
    engine::Tweens::Clear();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::SceneManager::Reset();
}

void BM_RideFrameOnTheTestStage(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("vondrel-bench-" + std::to_string(::getpid()));
    LinkAssets(dir / "assets");
    fs::create_directories(dir / "data");
    engine::Resources::SetRoot(dir / "assets");
    engine::Resources::ClearCache();
    engine::Debug::SetQuiet(true);

    engine::LaunchOptions options{.headless = true};
    options.dataDir = dir / "data";
    engine::Application::SetOptionsForTest(options);
    engine::PlayerPrefs::Open(dir / "data");
    // stage 1 of WheatField Easy: the test stage, no tutorial
    UserData player = UserData::NewPlayer();
    player.selectedStageIndex = 1;
    engine::PlayerPrefs::SetString(UserData::gameDataKey, UserData::ToStoredText(player));
    engine::Application::StartSubsystems(options);

    ResetWorld();
    engine::Random::InitState(7);  // the same scenery every repetition, as --seed 7 gives
    if (!engine::SceneManager::LoadSceneNow("Scenes/InGameScene")) {
        state.SkipWithError("the ride scene does not load");
        return;
    }
    engine::Application::Frame(1.0f / 60.0f);  // Start: the stage is built here
    for (auto _ : state) {
        engine::Application::Frame(1.0f / 60.0f);
    }
    const InGameManager* session = InGameManager::Instance();
    state.counters["cleared"] = session != nullptr && session->isGameOver ? 1 : 0;
    state.counters["objects"] = static_cast<double>(engine::World::Get().objectCount());

    ResetWorld();
    engine::Application::StopSubsystems();
    engine::PlayerPrefs::Close();
    engine::Resources::SetRoot(VONDREL_ASSETS_DIR);
    engine::Resources::ClearCache();
    fs::remove_all(dir);
}
BENCHMARK(BM_RideFrameOnTheTestStage)->Iterations(kRideFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
