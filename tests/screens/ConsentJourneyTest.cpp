// The start-up branches as a player meets them: the game run headless as its
// own process with a script that presses the panels' controls by name, read
// back from its trace (the presses, the panels, the "NewUser" preference and
// the scenes).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Starts the built game as a child process and judges it only by the JSON lines it leaves in a
// trace file. A test calls Run with an environment, flags and a press script, then asks the static
// readers for the frame a panel opened, the last "NewUser" write, the outcome of the presses and
// the frame the menu came up. The runs of one test share the data directory under dir, so a
// preference stored by one run is found by the next, while every test begins with an empty
// directory.
class ConsentJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep this directory apart from that of another test
        // running at the same moment.
        dir = fs::temp_directory_path() /
              ("vondrel-consent-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an interrupted run under the same name would hold a stored "NewUser" and
        // turn a new player into a returning one.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the intro for frames with the script's presses and returns the trace.
    std::vector<Json> Run(const std::string& environment, const std::string& flags,
                          const Json& script, int frames = 300) {
        const fs::path scriptFile = dir / "script.json";
        const fs::path traceFile = dir / "trace.jsonl";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts.
        std::ofstream(scriptFile) << script.dump();
        // LC_ALL and LC_MESSAGES outrank LANG in the usual locale lookup, so the host's values are
        // overridden to let a LANG in environment count. environment and flags go in unquoted and
        // may each hold several words; the paths are quoted and may contain spaces.
        const std::string command = "env LC_ALL= LC_MESSAGES= VONDREL_HEADLESS_AUDIO=1 " +
                                    environment + " '" VONDREL_BINARY "' --headless --frames " +
                                    std::to_string(frames) + " --seed 3 --data-dir '" +
                                    (dir / "data").string() + "' --script '" + scriptFile.string() +
                                    "' --trace '" + traceFile.string() + "' " + flags;
        const auto result = testing_support::RunCommand(command);
        // A failed exit is recorded without leaving the method, because a fatal assertion cannot
        // be used in a function that returns a value. The trace is read all the same.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<Json> trace;
        std::ifstream in(traceFile);
        for (std::string line; std::getline(in, line);) {
            // A malformed line throws and so fails the test; a trace file that was never written
            // gives an empty vector instead.
            trace.push_back(Json::parse(line));
        }
        return trace;
    }

    // Keeps the order of the trace, on which the readers below depend when they take the first or
    // the last match.
    static std::vector<Json> Of(const std::vector<Json>& trace, const std::string& type) {
        std::vector<Json> found;
        for (const Json& line : trace) {
            if (line.value("type", "") == type) {
                found.push_back(line);
            }
        }
        return found;
    }
    /// The frame a panel first opened in, or −1.
    static long Opened(const std::vector<Json>& trace, const std::string& panel) {
        for (const Json& line : Of(trace, "panel")) {
            // Entries with open false record a close and are passed over, so a panel that only
            // closed still gives −1.
            if (line.value("name", "") == panel && line.value("open", false)) {
                return line.value("frame", -1L);
            }
        }
        return -1;
    }
    /// "NewUser" as last written, with the frame of that write.
    static std::optional<std::pair<std::string, long>> NewUser(const std::vector<Json>& trace) {
        // Each later write replaces the earlier one. The result stays empty if the key was never
        // written, which a test can tell apart from a written "false".
        std::optional<std::pair<std::string, long>> last;
        for (const Json& line : Of(trace, "pref")) {
            if (line.value("key", "") == "NewUser") {
                last = std::pair{line["value"].get<std::string>(), line.value("frame", -1L)};
            }
        }
        return last;
    }
    // Gives the first frame with the menu scene, or −1, which is far outside the range the tests
    // accept.
    static long MenuFrame(const std::vector<Json>& trace) {
        for (const Json& line : Of(trace, "scene")) {
            if (line.value("name", "") == "Scenes/MenuScene") {
                return line.value("frame", -1L);
            }
        }
        return -1;
    }
    // Joins target and result, as in "GDPRUIController.agreeButton pressed", so that one
    // comparison of vectors checks the number of presses, their order and their outcome.
    static std::vector<std::string> Presses(const std::vector<Json>& trace) {
        std::vector<std::string> presses;
        for (const Json& line : Of(trace, "press")) {
            presses.push_back(line.value("target", "") + " " + line.value("result", ""));
        }
        return presses;
    }

    fs::path dir;
};

// Frame 150 lies about 29 frames after the panels open at 121. Where no notice opens, the same
// press shows that the button is inactive.
const Json kAgree = Json::parse(R"([{"frame": 150, "press": "GDPRUIController.agreeButton"}])");

TEST_F(ConsentJourneyTest, AReturningPlayerGoesStraightToTheMenu) {
    // the first start, outside the EU, stores the consent
    auto first = Run("VONDREL_NETWORK=online", "--country us", Json::array(), 200);
    // A fatal check, since the next line dereferences the optional.
    ASSERT_TRUE(NewUser(first));
    EXPECT_EQ(NewUser(first)->first, "false");
    // the next start in Germany asks nothing
    auto trace = Run("VONDREL_NETWORK=online", "--country de", kAgree);
    EXPECT_EQ(Opened(trace, "GDPRUIController"), -1);
    EXPECT_EQ(Opened(trace, "TermsOfServiceUIController"), -1);
    EXPECT_EQ(Presses(trace), std::vector<std::string>{"GDPRUIController.agreeButton inactive"});
    EXPECT_FALSE(NewUser(trace)) << "nothing written again";
    // The menu follows 60 frames after the decision at about 121, so 121 + 60 = 181; the press at
    // 150 has no effect on it.
    EXPECT_NEAR(MenuFrame(trace), 181, 2);
}

TEST_F(ConsentJourneyTest, ANewPlayerInGermanyOnlineAgreesToTheNotice) {
    auto trace = Run("VONDREL_NETWORK=online", "--country de", kAgree);
    EXPECT_NEAR(Opened(trace, "GDPRUIController"), 121, 2);
    EXPECT_EQ(Opened(trace, "TermsOfServiceUIController"), -1);
    EXPECT_EQ(Presses(trace), std::vector<std::string>{"GDPRUIController.agreeButton pressed"});
    ASSERT_TRUE(NewUser(trace));
    EXPECT_EQ(NewUser(trace)->first, "false");
    EXPECT_EQ(NewUser(trace)->second, 150);
    EXPECT_NEAR(MenuFrame(trace), 150 + 60, 2) << "a second after the agree";
}

TEST_F(ConsentJourneyTest, ANewPlayerInGermanyOfflineSeesNoNotice) {
    // Differs from the test above only in the network setting, so that alone accounts for the
    // missing notice.
    auto trace = Run("VONDREL_NETWORK=offline", "--country de", kAgree);
    EXPECT_EQ(Opened(trace, "GDPRUIController"), -1);
    EXPECT_EQ(Presses(trace), std::vector<std::string>{"GDPRUIController.agreeButton inactive"});
    ASSERT_TRUE(NewUser(trace));
    EXPECT_EQ(NewUser(trace)->first, "false");
    // With nothing to agree to, the preference is written at about 121, where the notice would
    // have opened, and not at the press in frame 150.
    EXPECT_NEAR(NewUser(trace)->second, 121, 2);
    EXPECT_NEAR(MenuFrame(trace), 181, 2);
}

TEST_F(ConsentJourneyTest, AKoreanPlayerTicksBothBoxesOfTheTerms) {
    // The ticks are ten frames apart, so the frame of the write tells which of the two stored the
    // preference.
    const Json script = Json::parse(R"([
        {"frame": 150, "press": "TermsOfServiceUIController.privacyButton"},
        {"frame": 160, "press": "TermsOfServiceUIController.termsButton"}])");
    // No country flag is passed here; the Korean locale in LANG is what brings up the terms.
    auto trace = Run("LANG=ko_KR.UTF-8 VONDREL_NETWORK=online", "", script);
    EXPECT_NEAR(Opened(trace, "TermsOfServiceUIController"), 121, 2);
    EXPECT_EQ(Opened(trace, "GDPRUIController"), -1) << "Korea is not in the EU";
    EXPECT_EQ(Presses(trace),
              (std::vector<std::string>{"TermsOfServiceUIController.privacyButton pressed",
                                        "TermsOfServiceUIController.termsButton pressed"}));
    ASSERT_TRUE(NewUser(trace));
    EXPECT_EQ(NewUser(trace)->second, 160) << "the second box, not the first";
    EXPECT_NEAR(MenuFrame(trace), 160 + 60, 2);
}

TEST_F(ConsentJourneyTest, AKoreanPlayerInFranceCompletesTheTermsAndThenTheNotice) {
    // The agree button is pressed twice on purpose: ten frames after the second tick, when the
    // terms still cover it, and again at 200, when they are gone.
    const Json script = Json::parse(R"([
        {"frame": 150, "press": "TermsOfServiceUIController.privacyButton"},
        {"frame": 160, "press": "TermsOfServiceUIController.termsButton"},
        {"frame": 170, "press": "GDPRUIController.agreeButton"},
        {"frame": 200, "press": "GDPRUIController.agreeButton"}])");
    auto trace = Run("LANG=ko_KR.UTF-8 VONDREL_NETWORK=online", "--country fr", script);
    EXPECT_NEAR(Opened(trace, "TermsOfServiceUIController"), 121, 2);
    // Both panels open at about the same frame, the terms lying over the notice, so the notice
    // does not wait for the terms to finish.
    EXPECT_NEAR(Opened(trace, "GDPRUIController"), 121, 2);
    // at 170 the terms are still shrinking over the notice
    EXPECT_EQ(Presses(trace),
              (std::vector<std::string>{"TermsOfServiceUIController.privacyButton pressed",
                                        "TermsOfServiceUIController.termsButton pressed",
                                        "GDPRUIController.agreeButton covered",
                                        "GDPRUIController.agreeButton pressed"}));
    ASSERT_TRUE(NewUser(trace));
    EXPECT_EQ(NewUser(trace)->second, 200) << "the terms alone store nothing";
    EXPECT_NEAR(MenuFrame(trace), 200 + 60, 2);
}

}  // namespace
