// Encoding and decoding a played profile: the work of every SaveData and of
// the load at start-up.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/Base64.h"
#include "data/NrbfReader.h"
#include "data/NrbfWriter.h"
#include "data/ProfileDecoder.h"
#include "data/ProfileEncoder.h"
#include "data/UserData.h"

namespace {

// every stage state and mission flag set, as after many rides
UserData PlayedProfile() {
    UserData d = UserData::NewPlayer();
    d.gold = 1234567;
    d.cash = 890;
    d.star = 0;
    int n = 0;
    for (auto& row : d.stageUnlockInfo) {
        for (StageInfo& info : row) {
            info.isPlayAvailable = true;
            for (size_t i = 0; i < info.stageUnlock.size(); ++i) {
                // n is raised before use, so the states run 1, 2, 0, 1 and so on, and the star
                // flags on the next line use the same n.
                info.stageUnlock[i] = static_cast<Stage>(++n % 3);
                info.stageStar[i] = {n % 2 == 0, n % 3 == 0, n % 5 != 0};
                // Each flag adds 0 or 1, which keeps the total equal to the flags set: n = 6 gives
                // three stars, n = 5 none. The sum relies on star being zeroed above.
                d.star += info.stageStar[i][0] + info.stageStar[i][1] + info.stageStar[i][2];
            }
        }
    }
    d.bikeUnlock.fill(true);
    d.bikeEngineLevel.fill(5);
    return d;
}

void BM_EncodeProfile(benchmark::State& state) {
    // Built once before the loop, so the time is the encoding's alone.
    const UserData profile = PlayedProfile();
    size_t bytes = 0;
    for (auto _ : state) {
        const auto stream = UserData::ObjectToByteArray(profile);
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    // The profile does not change between iterations, so the size of the last stream stands for
    // every one of them.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeProfile);

void BM_DecodeProfile(benchmark::State& state) {
    const auto stream = UserData::ObjectToByteArray(PlayedProfile());
    for (auto _ : state) {
        auto result = ProfileDecoder::Decode(stream);
        // Using a field of the result keeps the compiler from dropping the decode as unused work.
        benchmark::DoNotOptimize(result.data.gold);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_DecodeProfile);

// the stored text both ways, as SaveData and LoadData do it
void BM_StoredTextRoundTrip(benchmark::State& state) {
    const UserData profile = PlayedProfile();
    for (auto _ : state) {
        // Both directions sit inside the loop, so the figure is the sum of encoding to text,
        // undoing the Base64 and decoding the profile.
        const std::string text = UserData::ToStoredText(profile);
        auto result = ProfileDecoder::Decode(Base64::Decode(text));
        benchmark::DoNotOptimize(result.data.gold);
    }
}
BENCHMARK(BM_StoredTextRoundTrip);

// the stages of decoding on their own: bytes to graph, graph to profile
void BM_ReadStreamOnly(benchmark::State& state) {
    const auto stream = UserData::ObjectToByteArray(PlayedProfile());
    for (auto _ : state) {
        // Stops at the object graph; set against BM_DecodeProfile, which starts from the same
        // stream, it shows what turning the graph into a profile adds.
        NrbfGraph graph = NrbfReader::Read(stream);
        benchmark::DoNotOptimize(graph.objects.data());
    }
}
BENCHMARK(BM_ReadStreamOnly);

void BM_WriteStreamOnly(benchmark::State& state) {
    // The graph is made before timing, which leaves only its serialisation to bytes in the loop.
    const NrbfGraph graph = ProfileEncoder::ToGraph(PlayedProfile());
    for (auto _ : state) {
        auto stream = NrbfWriter::Write(graph);
        benchmark::DoNotOptimize(stream.data());
    }
}
BENCHMARK(BM_WriteStreamOnly);

// the played profile the runtime's own formatter wrote: bench/mono/run.sh times that
// formatter on the same file, for the side-by-side
std::vector<std::uint8_t> StoredProfile() {
    const std::filesystem::path file =
        std::filesystem::path(VONDREL_ASSETS_DIR) / "../tests/fuzz/profile/corpus/mono-played.bin";
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators copy raw bytes without skipping whitespace. A file that does not
    // open gives an empty vector, which both callers test for before their loops.
    return {std::istreambuf_iterator<char>(in), {}};
}

void BM_DecodeStoredProfile(benchmark::State& state) {
    const auto stream = StoredProfile();
    if (stream.empty()) {
        state.SkipWithError("tests/fuzz/profile/corpus/mono-played.bin is missing");
        return;
    }
    for (auto _ : state) {
        auto result = ProfileDecoder::Decode(stream);
        benchmark::DoNotOptimize(result.data.gold);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_DecodeStoredProfile);

void BM_EncodeStoredProfile(benchmark::State& state) {
    const auto stream = StoredProfile();
    if (stream.empty()) {
        state.SkipWithError("tests/fuzz/profile/corpus/mono-played.bin is missing");
        return;
    }
    // The file is decoded once here, so the loop times writing the profile held in memory and no
    // reading.
    const UserData profile = ProfileDecoder::Decode(stream).data;
    for (auto _ : state) {
        const auto written = UserData::ObjectToByteArray(profile);
        benchmark::DoNotOptimize(written.data());
    }
}
BENCHMARK(BM_EncodeStoredProfile);

}  // namespace
