// Ride frames on real stages of the catalogue, steered the way a finger steers:
// the HUD's swipe is held for the whole ride and the pointer sweeps from side to
// side, so the HUD casts its ray into the road every frame. Each iteration is one
// frame; "median_us" is the median frame. Allocations are every malloc (operator new
// among them) made on the frame's thread inside a timed frame; the first two seconds
// of the ride are ridden before timing starts. A steady frame is a timed frame of the
// ride itself (it is not over before or after it) that makes no new object and does not
// save the profile (the ride saves the gold picked up every 2 s): "allocs_per_steady_frame"
// and "max_allocs_in_a_steady_frame" count those, "steady_frames" is their share of the
// timed frames and "alloc_free_steady_frames" the share of them that allocates nothing;
// "save_frames" and "allocs_per_save_frame" count the saves, "allocs_per_frame" every frame.
// "max_allocs_in_a_ride_frame" and "allocating_ride_frames" (a count) take every timed frame
// of the ride itself, the saves and the frames that make objects among them.
//
// BM_CrowdedFrame rides the stage once to find the frame with the most colliders
// near the camera, then rides it again and times the frames around that one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "data/UserConfig.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "ride/hud/InGameUIController.h"
#include "ride/session/InGameManager.h"
#include "screens/TutorialUIController.h"

namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 60.0f;
/// Frames ridden before timing: the stage is built and the bike is up to speed.
constexpr int kWarmUpFrames = 120;
/// Timed frames of a whole stage: 30 s of the ride.
constexpr int kRideFrames = 1800;
/// How far from the camera a collider counts as near (the road ahead in view).
constexpr float kNearDistance = 60.0f;

struct Stage {
    UserConfig::GameTheme theme;
    UserConfig::GameDifficulty difficulty;
    int index;
    UserConfig::BikeType bike;
    int level;  // engine, handling, boost and gold levels of the bike
};

constexpr Stage kWheatFieldEasy0{UserConfig::GameTheme::WheatField,
                                 UserConfig::GameDifficulty::Easy, 0,
                                 UserConfig::BikeType::Reitwagen, 0};
// the longest Hard stage (1,940 m)
constexpr Stage kJungleHard19{UserConfig::GameTheme::Jungle, UserConfig::GameDifficulty::Hard, 19,
                              static_cast<UserConfig::BikeType>(6), 2};
// the Hard stage with the most renderers and colliders
constexpr Stage kRailroadHard19{UserConfig::GameTheme::Railroad, UserConfig::GameDifficulty::Hard,
                                19, static_cast<UserConfig::BikeType>(6), 2};

/// One ride in a fresh runtime, as vondrel-balance starts each of its rides.
class StageRide {
public:
    StageRide(const Stage& stage, const fs::path& data) {
        engine::Debug::SetQuiet(true);
        engine::LaunchOptions options{.headless = true};
        options.dataDir = data;
        options.seed = 7;
        options.seedGiven = true;
        engine::Runtime::Restart(options);
        engine::PlayerPrefs::Open(data);
        engine::PlayerPrefs::DeleteAll();
        if (!engine::SceneManager::LoadSceneNow("Scenes/InGameScene")) {
            return;
        }
        UserData& profile = *UserData::Instance();
        profile.selectedTheme = stage.theme;
        profile.selectedDifficultyIndex = stage.difficulty;
        profile.selectedStageIndex = stage.index;
        profile.currentBikeType = stage.bike;
        const auto bike = static_cast<size_t>(stage.bike);
        profile.bikeUnlock[bike] = true;
        profile.bikeEngineLevel[bike] = stage.level;
        profile.bikeHandlingLevel[bike] = stage.level;
        profile.bikeBoostLevel[bike] = stage.level;
        profile.bikeExtraGoldLevel[bike] = stage.level;
        loaded_ = InGameManager::Instance() != nullptr && InGameUIController::Instance() != nullptr;
    }
    ~StageRide() { engine::Runtime::Shutdown(); }

    bool loaded() const { return loaded_; }

    /// One frame with the finger down, a little further along its sweep.
    void Frame() {
        if (InGameManager* session = InGameManager::Instance();
            session != nullptr && session->IsTutorialOpened() && !tutorialClosed_) {
            if (TutorialUIController* tutorial = TutorialUIController::Instance()) {
                tutorial->CloseUI();  // a player taps the tutorial away
                tutorialClosed_ = true;
            }
        }
        if (InGameUIController* hud = InGameUIController::Instance();
            hud != nullptr && !hud->isSwipe) {
            hud->OnTouchBegin();
        }
        // a slow sweep across the lower third of the screen, about 3 s each way
        const float phase = static_cast<float>(frame_) * kDt;
        const float x =
            (0.5f + 0.35f * std::sin(phase)) * static_cast<float>(engine::Screen::width());
        const float y = 0.25f * static_cast<float>(engine::Screen::height());
        engine::Input::InjectPointer(engine::PointerAction::Move, {x, y});
        engine::Application::Frame(kDt);
        ++frame_;
    }

    bool over() const {
        const InGameManager* session = InGameManager::Instance();
        return session == nullptr || session->isGameOver || session->IsTimeOver();
    }

    /// The gold of the ride's last save of the profile (it changes when the ride saves).
    static int SavedGold() {
        const InGameManager* session = InGameManager::Instance();
        return session != nullptr ? session->savedGold() : 0;
    }

    /// Enabled colliders within kNearDistance of the main camera.
    static int NearColliders() {
        const engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr) {
            return 0;
        }
        const glm::vec3 eye = camera->transform()->position();
        int near = 0;
        for (engine::Transform* root : engine::World::Get().roots()) {
            for (engine::Collider* c :
                 root->gameObject()->GetComponentsInChildren<engine::Collider>()) {
                if (c->isActiveAndEnabled() &&
                    glm::length(c->transform()->position() - eye) < kNearDistance) {
                    ++near;
                }
            }
        }
        return near;
    }

private:
    bool loaded_ = false;
    bool tutorialClosed_ = false;
    int frame_ = 0;
};

fs::path DataFolder() {
    const fs::path dir =
        fs::temp_directory_path() / ("vondrel-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

/// Times `frames` frames (or until the ride ends) and reports the counters.
void TimeFrames(benchmark::State& state, StageRide& ride) {
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    std::uint64_t allocations = 0;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t mostInASteadyFrame = 0;
    int steadyFrames = 0;
    int freeSteadyFrames = 0;
    std::uint64_t saveAllocations = 0;
    int saveFrames = 0;
    std::uint64_t mostInARideFrame = 0;
    int allocatingRideFrames = 0;
    for (auto _ : state) {
        const bool riding = !ride.over();
        const std::uint64_t objectsBefore = engine::World::Get().createdObjectCount();
        const int savedGoldBefore = StageRide::SavedGold();
        std::uint64_t made = 0;
        const auto started = std::chrono::steady_clock::now();
        {
            const bench::AllocationWatch watch;
            ride.Frame();
            made = watch.count();
        }
        const auto ended = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(ended - started).count());
        allocations += made;
        if (!riding || ride.over()) {
            continue;
        }
        mostInARideFrame = std::max(mostInARideFrame, made);
        allocatingRideFrames += made != 0 ? 1 : 0;
        if (engine::World::Get().createdObjectCount() != objectsBefore) {
            continue;
        }
        if (StageRide::SavedGold() != savedGoldBefore) {
            ++saveFrames;
            saveAllocations += made;
            continue;
        }
        ++steadyFrames;
        freeSteadyFrames += made == 0 ? 1 : 0;
        steadyAllocations += made;
        mostInASteadyFrame = std::max(mostInASteadyFrame, made);
    }
    if (micros.empty()) {
        return;
    }
    const auto frames = static_cast<double>(micros.size());
    std::nth_element(micros.begin(),
                     micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocs_per_steady_frame"] =
        steadyFrames == 0
            ? 0.0
            : static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
    state.counters["max_allocs_in_a_steady_frame"] = static_cast<double>(mostInASteadyFrame);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames) / frames;
    state.counters["alloc_free_steady_frames"] =
        steadyFrames == 0
            ? 0.0
            : static_cast<double>(freeSteadyFrames) / static_cast<double>(steadyFrames);
    state.counters["save_frames"] = saveFrames;
    state.counters["max_allocs_in_a_ride_frame"] = static_cast<double>(mostInARideFrame);
    state.counters["allocating_ride_frames"] = allocatingRideFrames;
    state.counters["allocs_per_save_frame"] =
        saveFrames == 0 ? 0.0
                        : static_cast<double>(saveAllocations) / static_cast<double>(saveFrames);
}

void RideStage(benchmark::State& state, const Stage& stage) {
    const fs::path data = DataFolder();
    {
        StageRide ride(stage, data);
        if (!ride.loaded()) {
            state.SkipWithError("the ride scene does not load");
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) {
            ride.Frame();
        }
        TimeFrames(state, ride);
        state.counters["colliders_near_at_end"] = StageRide::NearColliders();
        state.counters["over"] = ride.over() ? 1 : 0;
    }
    fs::remove_all(data);
}

void BM_SteeredRide_WheatFieldEasy0(benchmark::State& state) {
    RideStage(state, kWheatFieldEasy0);
}
void BM_SteeredRide_JungleHard19(benchmark::State& state) {
    RideStage(state, kJungleHard19);
}
void BM_SteeredRide_RailroadHard19(benchmark::State& state) {
    RideStage(state, kRailroadHard19);
}
BENCHMARK(BM_SteeredRide_WheatFieldEasy0)->Iterations(kRideFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteeredRide_JungleHard19)->Iterations(kRideFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteeredRide_RailroadHard19)->Iterations(kRideFrames)->Unit(benchmark::kMicrosecond);

/// Frames timed around the most crowded one: 0.5 s either side.
constexpr int kCrowdedFrames = 60;

void BM_CrowdedFrame_RailroadHard19(benchmark::State& state) {
    const fs::path data = DataFolder();
    int crowdedFrame = 0;
    int mostNear = -1;
    {
        StageRide scout(kRailroadHard19, data);
        if (!scout.loaded()) {
            state.SkipWithError("the ride scene does not load");
            return;
        }
        for (int frame = 0; frame < 60 * 60 && !scout.over(); ++frame) {
            scout.Frame();
            if (frame >= kWarmUpFrames) {
                const int near = StageRide::NearColliders();
                if (near > mostNear) {
                    mostNear = near;
                    crowdedFrame = frame;
                }
            }
        }
    }
    {
        // the same seed and input ride the same way again
        StageRide ride(kRailroadHard19, data);
        for (int frame = 0; frame < crowdedFrame - kCrowdedFrames / 2; ++frame) {
            ride.Frame();
        }
        TimeFrames(state, ride);
    }
    state.counters["crowded_frame"] = crowdedFrame;
    state.counters["colliders_near"] = mostNear;
    fs::remove_all(data);
}
BENCHMARK(BM_CrowdedFrame_RailroadHard19)
    ->Iterations(kCrowdedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

/// Saves a long ride makes: about 2,000 of the ride's gold saves, one every 2 s of ride time.
constexpr int kRideSaves = 2000;
constexpr int kFramesPerSave = 120;

/// The 99.9th percentile and the other figures of a frame-time sample, under prefix.
void ReportSpread(benchmark::State& state, const std::string& prefix, std::vector<double> micros) {
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters[prefix + "_p50_us"] = at(0.5);
    state.counters[prefix + "_p99_us"] = at(0.99);
    state.counters[prefix + "_p99.9_us"] = at(0.999);
    state.counters[prefix + "_max_us"] = micros.back();
    state.counters[prefix + "_frames"] = static_cast<double>(micros.size());
}

// Ride after ride of the longest Hard stage, steered, with a coin picked up every frame so
// that the ride's gold save runs every 2 s; frames run back to back, so the saves come about
// 30x closer in wall time than in a game and the store's checkpoints overlap them more. Each
// iteration is one frame; "saving_*" are the frames in which a save was committed, "other_*"
// the rest (the first two seconds of each ride are not timed, nor the frame that ends it).
void BM_RideSaves_JungleHard19(benchmark::State& state) {
    const fs::path data = DataFolder();
    std::vector<double> saving;
    std::vector<double> other;
    saving.reserve(kRideSaves + 64);
    other.reserve(static_cast<size_t>(state.max_iterations));
    std::unique_ptr<StageRide> ride;
    int rides = 0;
    const auto nextRide = [&] {
        ride.reset();
        ride = std::make_unique<StageRide>(kJungleHard19, data);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            ride->Frame();
        }
        ++rides;
    };
    nextRide();
    for (auto _ : state) {
        if (ride->over()) {
            state.PauseTiming();
            nextRide();
            state.ResumeTiming();
        }
        if (UserData* profile = UserData::Instance()) {
            ++profile->gold;
        }
        const std::uint64_t writes = engine::PlayerPrefs::committedWrites();
        const auto started = std::chrono::steady_clock::now();
        ride->Frame();
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
                .count();
        if (!ride->over()) {  // the frame a ride ends in opens the revive panel: neither kind
            (engine::PlayerPrefs::committedWrites() != writes ? saving : other).push_back(micros);
        }
    }
    ride.reset();
    fs::remove_all(data);
    ReportSpread(state, "saving", saving);
    ReportSpread(state, "other", other);
    state.counters["rides"] = rides;
}
BENCHMARK(BM_RideSaves_JungleHard19)
    ->Iterations(kRideSaves* kFramesPerSave)
    ->Unit(benchmark::kMicrosecond);
