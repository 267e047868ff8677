// The ride's coin-gold save as the main thread pays for it: the played profile
// encoded to its stored text and written to prefs.sqlite in a data folder on
// the build's disk. Reports the slowest saves too, since one slow save is one
// late frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"

namespace {

UserData PlayedSaves() {
    UserData d = UserData::NewPlayer();
    d.gold = 1234567;
    for (auto& row : d.stageUnlockInfo) {
        for (StageInfo& info : row) {
            info.isPlayAvailable = true;
            std::fill(info.stageUnlock.begin(), info.stageUnlock.end(), Stage::Clear);
        }
    }
    return d;
}

void BM_SaveProfileToDisk(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::current_path() / ("vondrel-save-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Runtime::Restart(engine::LaunchOptions{.headless = true},
                             engine::Runtime::Subsystems::None);
    engine::Debug::SetQuiet(true);
    if (!engine::PlayerPrefs::Open(dir)) {
        state.SkipWithError("the store did not open for writing");
        engine::Runtime::Shutdown();
        return;
    }
    UserData profile = PlayedSaves();
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        ++profile.gold;  // every save differs, as the ride's do
        const auto began = std::chrono::steady_clock::now();
        const bool stored =
            engine::PlayerPrefs::SetString("GameData", UserData::ToStoredText(profile));
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began)
                .count());
        benchmark::DoNotOptimize(stored);
        // saves come seconds apart in a ride; a frame's worth of rest keeps this run short
        // without piling every save onto the checkpoints
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        state.ResumeTiming();
    }
    engine::PlayerPrefs::Close();
    engine::Debug::SetQuiet(false);
    engine::Runtime::Shutdown();
    fs::remove_all(dir);
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}
// an hour of rides' saves (one every 2 s)
BENCHMARK(BM_SaveProfileToDisk)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
