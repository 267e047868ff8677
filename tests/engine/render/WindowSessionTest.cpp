// The game as a desktop program: no display, fullscreen by a scripted F11 that
// fills the screen and is remembered, and a windowed session recorded and
// replayed headless to the same trace. The windowed cases run under Xvfb.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "engine/image/Png.h"
#include "support/JourneyScript.h"
#include "support/RunCommand.h"
#include "support/Xvfb.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadText;
using testing_support::WriteText;

class WindowSessionTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vondrel-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // the game in a window on a fresh 1280 × 1024 Xvfb screen
    int RunWindowed(const std::string& args, std::string* output) {
        // the GL driver keeps allocations past exit that are none of ours
        return testing_support::RunUnderXvfb("ASAN_OPTIONS=detect_leaks=0",
                                             std::string(VONDREL_BINARY) + " " + args,
                                             dir / "xvfb.log", output);
    }
    std::string Path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    fs::path dir;
};

TEST_F(WindowSessionTest, WithoutADisplayOneLineSaysSoAndHowToRunHeadless) {
    const auto run = testing_support::RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(VONDREL_BINARY) +
        " --frames 5 --data-dir " + Path("data"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST_F(WindowSessionTest, AScriptedF11FillsTheScreenAndTheNextRunStartsFullscreen) {
    if (!testing_support::HaveXvfbRun()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    }
    WriteText(dir / "f11.json", R"([{"frame": 3, "key": "F11", "action": "down"},
                                    {"frame": 4, "key": "F11", "action": "up"}])");
    std::string output;
    ASSERT_EQ(RunWindowed("--data-dir " + Path("data") + " --script " + Path("f11.json") +
                              " --screenshot " + Path("full.png") + " --at-frame 20",
                          &output),
              0)
        << output;
    engine::Png::Image shot;
    std::string error;
    ASSERT_TRUE(engine::Png::ReadFile(dir / "full.png", shot, error)) << error;
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 1024);
    // the picture reaches the far corner: the intro's sky, not the black of an unused screen
    const auto pixel = [&](int x, int y) {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)) *
            4u;
        return shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2];
    };
    EXPECT_GT(pixel(1270, 1014), 60);
    EXPECT_GT(pixel(1270, 10), 60);
    EXPECT_NE(ReadText(dir / "data" / "window.json").find("\"fullscreen\":true"),
              std::string::npos);

    // the next run starts fullscreen by itself; F11 brings the window back at its own size
    ASSERT_EQ(RunWindowed("--data-dir " + Path("data") + " --script " + Path("f11.json") +
                              " --screenshot " + Path("windowed.png") + " --at-frame 20",
                          &output),
              0)
        << output;
    ASSERT_TRUE(engine::Png::ReadFile(dir / "windowed.png", shot, error)) << error;
    EXPECT_EQ(shot.width, 450);
    EXPECT_EQ(shot.height, 800);
    EXPECT_NE(ReadText(dir / "data" / "window.json").find("\"fullscreen\":false"),
              std::string::npos);
}

TEST_F(WindowSessionTest, AWindowedRecordingReplaysHeadlessToTheSameTrace) {
    if (!testing_support::HaveXvfbRun()) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs it)";
    }
    // a player's keys, fed by a script so the session is the same each time
    WriteText(dir / "keys.json", testing_support::KeyJourneyScript());
    std::string output;
    ASSERT_EQ(
        RunWindowed("--data-dir " + Path("window-data") + " --script " + Path("keys.json") +
                        " --frames " + std::to_string(testing_support::kKeyJourneyFrames) +
                        " --record " + Path("session.json") + " --trace " + Path("window.jsonl"),
                    &output),
        0)
        << output;
    const std::string recording = ReadText(dir / "session.json");
    EXPECT_NE(recording.find("\"seed\""), std::string::npos);
    EXPECT_NE(recording.find("\"dt\""), std::string::npos);
    EXPECT_NE(recording.find("\"key\":\"Return\""), std::string::npos);

    const auto replay = testing_support::RunCommand(
        // --frames far past the session: the replay ends where the recording does
        std::string(VONDREL_BINARY) + " --headless --frames 100000 --data-dir " +
        Path("replay-data") + " --script " + Path("session.json") + " --trace " +
        Path("replay.jsonl"));
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    const std::string windowed = ReadText(dir / "window.jsonl");
    const std::string replayed = ReadText(dir / "replay.jsonl");
    EXPECT_NE(windowed.find("Scenes/MenuScene"), std::string::npos) << windowed;
    EXPECT_EQ(windowed, replayed);
}

}  // namespace
