// The program as a process: flags, exit codes, scripts, traces, determinism.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/CommandLine.h"
#include "engine/core/HeadlessScript.h"

namespace fs = std::filesystem;

namespace {

// What a finished run left behind: its exit code, or -1 if it could not be started or did not exit
// normally, and its standard output and error as one text.
struct Result {
    int code;
    std::string out;
};

// Runs the game through the shell and waits for it to end. The arguments are passed on unquoted,
// so a space splits them. Errors are folded into the output, which lets tests look for messages in
// one string.
Result RunGame(const std::string& args) {
    const std::string command = std::string(VONDREL_BINARY) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    std::array<char, 4096> buf{};
    size_t n = 0;
    // Reads until the output closes, before pclose waits for the exit; a child with much to say
    // would otherwise block on a full pipe. A run without an end would hang here, so callers pass
    // a frame count or a flag that exits by itself.
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) {
        r.out.append(buf.data(), n);
    }
    const int status = pclose(pipe);
    // The exit status means something after a normal exit only, so anything else becomes -1 and
    // cannot pass for one of the game's codes.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// that themselves.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CommandLineTest, HelpVersionAndUnknownFlags) {
    const Result help = RunGame("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const Result version = RunGame("--version");
    EXPECT_EQ(version.code, 0);
    // Finding the text at position 0 means that the output starts with it.
    EXPECT_EQ(version.out.rfind("vondrel ", 0), 0u);
    const Result unknown = RunGame("--warp-speed");
    // Exit code 2 stands for arguments or inputs refused up front; a run or check that fails at
    // its work gives 1, as in the tests further down.
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.out.find("unknown option '--warp-speed'"), std::string::npos);
    EXPECT_NE(unknown.out.find("usage:"), std::string::npos);
}

TEST(CommandLineTest, ValuesAreCheckedAndParsed) {
    using engine::ParseCommandLine;
    using Action = engine::ParsedCommandLine::Action;
    // The refusals in turn: a missing value, a value that is no number, a step of zero length, a
    // watch without the dot between class and field, an unknown platform, and a stats interval
    // that is zero or no number.
    EXPECT_EQ(ParseCommandLine({"--frames"}).action, Action::Error);
    EXPECT_EQ(ParseCommandLine({"--frames", "ten"}).action, Action::Error);
    EXPECT_EQ(ParseCommandLine({"--dt", "0"}).action, Action::Error);
    EXPECT_EQ(ParseCommandLine({"--watch", "nodot"}).action, Action::Error);
    EXPECT_EQ(ParseCommandLine({"--platform", "console"}).action, Action::Error);
    EXPECT_EQ(ParseCommandLine({"--stats", "0"}).action, Action::Error);
    EXPECT_EQ(ParseCommandLine({"--stats", "often"}).action, Action::Error);
    EXPECT_EQ(ParseCommandLine({"--stats", "60"}).options.statsEvery, 60);
    // a headless run has no window to close: without a frame count it would never end
    const auto endless = ParseCommandLine({"--headless"});
    EXPECT_EQ(endless.action, Action::Error);
    EXPECT_EQ(endless.error, "--headless needs --frames N");
    EXPECT_FALSE(ParseCommandLine({"--headless", "--frames", "3"}).options.debug)
        << "development aids are off unless asked for";
    EXPECT_TRUE(ParseCommandLine({"--debug"}).options.debug);
    const auto ok = ParseCommandLine(
        {"--headless", "--frames", "5", "--seed", "7", "--watch", "A.b,C.d", "--country", "KR"});
    ASSERT_EQ(ok.action, Action::Run);
    EXPECT_EQ(ok.options.frames, 5);
    EXPECT_EQ(ok.options.seed, 7u);
    // One argument is split at its commas into separate watches.
    EXPECT_EQ(ok.options.watch, (std::vector<std::string>{"A.b", "C.d"}));
    // Given as KR and stored in lower case, so later comparisons can use one spelling.
    EXPECT_EQ(ok.options.country, "kr");
}

TEST(HeadlessScriptTest, ParsesTimedInputsAndNamesTheBadEntry) {
    engine::HeadlessScript script;
    std::string error;
    // The entries are written in the order 3, 1, 2, so the check on the first event below shows
    // that Parse sorts them.
    ASSERT_TRUE(script.Parse(R"([{"frame": 3, "key": "Escape", "action": "down"},
                                  {"frame": 1, "pointer": "down", "x": 375, "y": 667},
                                  {"frame": 2, "app": "pause"}])",
                             error))
        << error;
    ASSERT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.events()[0].frame, 1) << "sorted by frame";
    // A pointer entry needs both coordinates; this one lacks y. Messages number the entries from
    // 0.
    EXPECT_FALSE(script.Parse(R"([{"frame": 1, "pointer": "down", "x": 3}])", error));
    EXPECT_NE(error.find("entry 0"), std::string::npos);
    EXPECT_FALSE(script.Parse(R"([{"frame": 1, "key": "Hyperspace"}])", error));
    // The top level has to be a list, even for a single entry.
    EXPECT_FALSE(script.Parse(R"({"frame": 1})", error));
    // refused with a message, never thrown or turned into an infinite pointer
    for (const char* bad : {R"([{"frame": 1, "key": "Escape", "action": 5}])",
                            R"([{"frame": 1, "pointer": "down", "x": 1e39, "y": 0}])",
                            R"([{"frame": 1, "pointer": "up", "x": 0, "y": -1e300}])"}) {
        // Cleared so that a message left by the previous case cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(script.Parse(bad, error)) << bad;
        EXPECT_NE(error.find("entry 0"), std::string::npos) << bad << ": " << error;
    }
}

TEST(HeadlessScriptTest, APressNamesAFieldOrAListEntry) {
    struct Case {
        const char* target;
        bool valid;
    };
    // A target is a class and a field joined by one dot, optionally followed by an index of digits
    // in brackets at the very end. The refused ones break one part at a time: a side left empty, a
    // space, an index that is empty, negative or unclosed, text after it, or a second dot.
    const Case cases[] = {
        {"MainTopUIController.shopButton", true},
        {"StageSelectUIController.stages[3]", true},
        {"StageSelectUIController.stages[12]", true},
        {"MainTopUIController", false},
        {"MainTopUIController.", false},
        {".shopButton", false},
        {"MainTopUIController.shop Button", false},
        {"StageSelectUIController.stages[]", false},
        {"StageSelectUIController.stages[-1]", false},
        {"StageSelectUIController.stages[3", false},
        {"StageSelectUIController.stages[3]x", false},
        {"A.b.c", false},
    };
    for (const Case& c : cases) {
        engine::HeadlessScript script;
        std::string error;
        const std::string json = std::string(R"([{"frame": 4, "press": ")") + c.target + R"("}])";
        EXPECT_EQ(script.Parse(json, error), c.valid) << c.target << ": " << error;
        if (c.valid) {
            ASSERT_EQ(script.events().size(), 1u);
            EXPECT_EQ(script.events()[0].kind, engine::HeadlessScript::Event::Kind::Press);
            EXPECT_EQ(script.events()[0].target, c.target);
        } else {
            // The message has to show the expected form, so that the script's author can mend the
            // entry.
            EXPECT_NE(error.find("Class.field"), std::string::npos) << c.target;
        }
    }
}

TEST(HeadlessRunTest, TheSameSeedAndScriptGiveAByteIdenticalTrace) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const fs::path dir = fs::temp_directory_path() / ("vondrel-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.json")
        << R"([{"frame": 2, "pointer": "down", "x": 100, "y": 200}, {"frame": 4, "app": "pause"}])";
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path trace = dir / ("trace" + std::to_string(i) + ".jsonl");
        // Removed before each run, so the second starts without anything the first one saved; such
        // leftovers could change its trace.
        fs::remove_all(dir / "data");
        const Result r =
            RunGame("--headless --frames 30 --seed 7 --script " + (dir / "script.json").string() +
                    " --trace " + trace.string() + " --data-dir " + (dir / "data").string());
        ASSERT_EQ(r.code, 0) << r.out;
        traces[i] = ReadAll(trace);
    }
    // Needed besides the comparison: two traces that could not be read would both be empty and so
    // count as equal.
    EXPECT_FALSE(traces[0].empty());
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_NE(traces[0].find(R"("type":"scene")"), std::string::npos);
    EXPECT_EQ(traces[0].find(R"("type":"stats")"), std::string::npos)
        << "figures that differ from run to run only when asked for";
    EXPECT_EQ(traces[0].find(R"("type":"scene_ready")"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "data" / "vondrel.log"));

    // --stats 10: what frames 0, 10 and 20 of the demo scene (15 draw calls) drew and cost
    fs::remove_all(dir / "data");
    const fs::path statsTrace = dir / "stats.jsonl";
    const Result withStats =
        RunGame("--headless --frames 30 --seed 7 --scene Scenes/DemoScene --stats 10 --trace " +
                statsTrace.string() + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(withStats.code, 0) << withStats.out;
    std::vector<std::int64_t> statsFrames;
    std::istringstream lines(ReadAll(statsTrace));
    // The trace holds one JSON object per line, so each line is parsed by itself, and a malformed
    // one throws and fails the test.
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["type"] == "stats") {
            statsFrames.push_back(j["frame"].get<std::int64_t>());
            EXPECT_GT(j["draw_calls"].get<int>(), 0) << line;
            EXPECT_GT(j["triangles"].get<std::uint64_t>(), 0u) << line;
            // Zero is allowed here, as a frame can take less time than the clock resolves, while
            // draw calls and triangles have to be above zero.
            EXPECT_GE(j["cpu_ms"].get<double>(), 0.0) << line;
            EXPECT_TRUE(j.contains("visible") && j.contains("culled") && j.contains("particles"))
                << line;
        }
    }
    // The 30 frames are numbered 0 to 29, and the multiples of 10 among them are these three.
    EXPECT_EQ(statsFrames, (std::vector<std::int64_t>{0, 10, 20}));

    const Result badScript = RunGame("--headless --frames 1 --script /nonexistent.json");
    EXPECT_EQ(badScript.code, 2);
    // /dev/zero has no end, so the reader has to stop at its limit while reading; waiting for the
    // end of the file would never return.
    const Result endlessScript = RunGame("--headless --frames 1 --script /dev/zero");
    EXPECT_EQ(endlessScript.code, 2);
    EXPECT_NE(endlessScript.out.find("script /dev/zero is larger than the limit of 16 MiB"),
              std::string::npos)
        << endlessScript.out;
    // Well formed, unlike the watch without a dot above, but its class does not exist; this too is
    // refused with code 2.
    const Result badWatch = RunGame("--headless --frames 1 --watch NoSuchClass.field");
    EXPECT_EQ(badWatch.code, 2);
    EXPECT_NE(badWatch.out.find("NoSuchClass"), std::string::npos);
    fs::remove_all(dir);
}

TEST(HeadlessRunTest, ATraceThatCannotBeWrittenFailsTheRun) {
    const fs::path data =
        fs::temp_directory_path() / ("vondrel-full-" + std::to_string(::getpid()));
    // On Linux /dev/full opens normally and fails at writing, so the error shows up during the run
    // and not when the trace is opened. It has to reach the exit code even though the frames
    // themselves ran.
    const Result full =
        RunGame("--headless --frames 30 --trace /dev/full --data-dir " + data.string());
    EXPECT_EQ(full.code, 1) << full.out;
    EXPECT_NE(
        full.out.find("the trace could not be written to /dev/full (No space left on device)"),
        std::string::npos)
        << full.out;
    fs::remove_all(data);
}

TEST(HeadlessRunTest, AScriptPressesAControlByItsFieldAndTracesTheResult) {
    const fs::path dir =
        fs::temp_directory_path() / ("vondrel-press-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The first press names a class that does not exist. That is recorded in the trace as missing
    // and does not fail the run, which still has to exit with 0.
    std::ofstream(dir / "script.json") << R"([{"frame": 5, "press": "NoSuchPanel.button"},
                                              {"frame": 10, "press": "MainMenuUIController.playButton"},
                                              {"frame": 40, "press": "StageSelectUIController.stages[0]"}])";
    const fs::path trace = dir / "trace.jsonl";
    // With 70 frames an interval of 1000 gives figures for frame 0 alone. It is set for the
    // scene_ready entries, which the run without --stats above does not write.
    const Result r =
        RunGame("--headless --frames 70 --scene Scenes/MenuScene --stats 1000 --script " +
                (dir / "script.json").string() + " --trace " + trace.string() + " --data-dir " +
                (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<std::string> presses;
    bool loadingAfterPress = false;
    // every scene's first frame says when it ended: after the scene's load, later for a later scene
    std::vector<std::string> scenes;
    std::vector<std::string> ready;
    // Carried from one scene_ready entry to the next to check that the time since the start keeps
    // growing.
    double lastSinceStart = 0.0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto entry = nlohmann::json::parse(line);
        if (entry["type"] == "scene") {
            scenes.push_back(entry["name"].get<std::string>());
        } else if (entry["type"] == "scene_ready") {
            ready.push_back(entry["scene"].get<std::string>());
            const double sinceStart = entry["since_start_ms"].get<double>();
            const double load = entry["load_ms"].get<double>();
            EXPECT_GT(load, 0.0) << line;
            EXPECT_GE(sinceStart, load) << line;
            EXPECT_GT(sinceStart, lastSinceStart) << line;
            lastSinceStart = sinceStart;
        }
        // A separate test and not a further branch of the one above, because a scene entry has to
        // be looked at twice: there for its name, here for the loading scene after a press.
        if (entry["type"] == "press") {
            // Joins frame, target and result into one string, such as "10
            // MainMenuUIController.playButton pressed", so that a single comparison covers content
            // and order.
            presses.push_back(entry["frame"].dump() + " " + entry["target"].get<std::string>() +
                              " " + entry["result"].get<std::string>());
        } else if (entry["type"] == "scene" && !presses.empty() &&
                   entry["name"] == "Scenes/LoadingScene") {
            loadingAfterPress = true;
        }
    }
    EXPECT_EQ(presses, (std::vector<std::string>{"5 NoSuchPanel.button missing",
                                                 "10 MainMenuUIController.playButton pressed",
                                                 "40 StageSelectUIController.stages[0] pressed"}));
    EXPECT_TRUE(loadingAfterPress) << "the first stage's press started the ride's loading scene";
    EXPECT_GE(scenes.size(), 2u);
    // Equal lists mean one ready entry for each scene entered, in the same order, with none
    // missing or doubled.
    EXPECT_EQ(ready, scenes);
    fs::remove_all(dir);
}

TEST(CheckAssetsTest, AMisspeltLayerFailsNamingTheFileTheObjectAndTheLayer) {
    const fs::path dir =
        fs::temp_directory_path() / ("vondrel-layers-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Prefab");
    // The misspelt layer is deliberate and has to match the name looked for below; correcting it
    // would empty the test. The second template is valid, so the count of one broken also shows
    // that good ones are not reported.
    std::ofstream(dir / "Prefab/Road.json")
        << R"({"name": "Road", "children": [{"name": "Surface", "layer": "StaticBackgruond"}]})";
    std::ofstream(dir / "Prefab/Fine.json") << R"({"name": "Fine", "layer": "StaticBackground"})";
    ::setenv("VONDREL_ASSETS", dir.c_str(), 1);
    // The child inherits the variable set above and so checks this small folder instead of the
    // game's assets. It is unset right afterwards to keep it from later runs.
    const Result r = RunGame("--check-assets");
    ::unsetenv("VONDREL_ASSETS");
    EXPECT_EQ(r.code, 1) << r.out;
    // The object is named by its path from the template's root, so a nested child such as Surface
    // can be found.
    for (const char* mention : {"template Prefab/Road", "object Road/Surface",
                                "'StaticBackgruond' is not a declared layer", "1 broken"}) {
        EXPECT_NE(r.out.find(mention), std::string::npos) << mention << " in " << r.out;
    }
    fs::remove_all(dir);
}

}  // namespace
