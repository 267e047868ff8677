// The ride's coin-gold save as the main thread pays for it: the played profile
// encoded to its stored text and written to prefs.sqlite in a data folder on
// the build's disk, and the write alone. Reports the slowest saves too, since
// one slow save is one late frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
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

// range(0) is 1 when the whole save is timed (UserData::SaveData: the profile's encoding and
// its write), 0 when only the write is
void BM_SaveProfileToDisk(benchmark::State& state) {
    const bool timesEncoding = state.range(0) != 0;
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
    UserData::SetInstance(std::make_unique<UserData>(PlayedSaves()));
    UserData& profile = *UserData::Instance();
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        ++profile.gold;  // every save differs, as the ride's do
        const std::string text = timesEncoding ? "" : UserData::ToStoredText(profile);
        const auto began = std::chrono::steady_clock::now();
        bool stored = true;
        if (timesEncoding) {
            UserData::SaveData(false, false);  // the ride's own call
        } else {
            stored = engine::PlayerPrefs::SetString(UserData::gameDataKey, text);
        }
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
    UserData::SetInstance(nullptr);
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
BENCHMARK(BM_SaveProfileToDisk)
    ->ArgName("encoding_timed")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1800)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
