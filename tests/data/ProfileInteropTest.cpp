// Our stored profiles against an independent implementation of the format:
// the runtime's own BinaryFormatter in Mono (tests/data/interop). Both ways:
// Mono reads what we store, and we read what Mono writes, with other
// capacities, shared objects and an older member list among the cases.

#include <gtest/gtest.h>

#include <sstream>

#include "data/Base64.h"
#include "data/ProfileDecoder.h"
#include "data/ProfileJson.h"
#include "data/UserData.h"
#include "support/ProfileSamples.h"
#include "support/RunCommand.h"

namespace {

using testing_support::RunCommand;

std::string Interop(const std::string& args) {
    return std::string(VONDREL_MONO) + " '" + VONDREL_PROFILE_INTEROP + "' " + args;
}

struct Written {
    std::string text;
    UserData expected;
};

Written MonoWrites(const std::string& name, bool versionAsSize = false) {
    const auto run =
        RunCommand(Interop("write " + name + (versionAsSize ? " --version-as-size" : "")));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    Written w;
    std::string json;
    std::getline(lines, w.text);
    std::getline(lines, json);
    w.expected = ProfileJson::FromJson(nlohmann::json::parse(json));
    return w;
}

TEST(ProfileInteropTest, MonoReadsOurStoredProfiles) {
    UserData extremes = profile_samples::Played(12);
    extremes.gold = INT32_MAX;
    extremes.cash = INT32_MIN;
    for (const UserData& profile : {UserData::NewPlayer(), profile_samples::Played(6), extremes}) {
        const auto run = RunCommand(Interop("decode"), UserData::ToStoredText(profile));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ProfileJson::FromJson(nlohmann::json::parse(run.out)), profile);
    }
}

TEST(ProfileInteropTest, WeReadWhatMonoWrites) {
    const auto cases = RunCommand(Interop("cases"));
    ASSERT_EQ(cases.exitCode, 0) << cases.err;
    std::istringstream names(cases.out);
    int count = 0;
    for (std::string name; std::getline(names, name); ++count) {
        SCOPED_TRACE(name);
        for (bool versionAsSize : {false, true}) {
            const Written w = MonoWrites(name, versionAsSize);
            const auto result = ProfileDecoder::Decode(Base64::Decode(w.text));
            EXPECT_EQ(result.data, w.expected);
            if (name == "older") {
                ASSERT_EQ(result.repairs.size(), 2u);
                EXPECT_NE(result.repairs[0].find("'isPackageBuy'"), std::string::npos);
                EXPECT_NE(result.repairs[1].find("'bikeBoostLevel'"), std::string::npos);
            } else {
                EXPECT_TRUE(result.repairs.empty()) << result.repairs.front();
            }
        }
    }
    EXPECT_GE(count, 7);
}

// Our writer and Mono's differ in two ways only: we keep _size in _version, and
// we write a run of nulls in the star lists as one record 13 where Mono writes
// twelve records 10. With the first evened out, fixing the second on Mono's
// bytes gives our stream byte for byte.
TEST(ProfileInteropTest, OurStreamIsMonosWithNullRunsCompressed) {
    for (const char* name : {"new", "played", "extremes"}) {
        SCOPED_TRACE(name);
        const Written w = MonoWrites(name, true);
        std::vector<std::uint8_t> mono = Base64::Decode(w.text);
        const std::vector<std::uint8_t> twelveNulls(12, 0x0A);
        int runs = 0;
        for (auto at =
                 std::search(mono.begin(), mono.end(), twelveNulls.begin(), twelveNulls.end());
             at != mono.end();
             at = std::search(at, mono.end(), twelveNulls.begin(), twelveNulls.end())) {
            at = mono.erase(at, at + 10);
            at[0] = 0x0D;
            at[1] = 0x0C;
            ++runs;
        }
        EXPECT_EQ(runs, 15) << "one run in each stage record's star list";
        EXPECT_EQ(UserData::ObjectToByteArray(w.expected), mono);
    }
}

}  // namespace
