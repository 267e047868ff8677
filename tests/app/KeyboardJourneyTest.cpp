// The whole game with the keyboard alone: from the menu into a ride and back,
// the focus moving as the trace tells.

#include <gtest/gtest.h>

#include <unistd.h>

#include "support/JourneyScript.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text, const std::string& containing) {
    std::vector<std::string> found;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (line.find(containing) != std::string::npos) {
            found.push_back(line);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return found;
}

TEST(KeyboardJourneyTest, FromTheMenuIntoARideAndBackWithKeysAlone) {
    const fs::path dir = fs::temp_directory_path() / ("vondrel-keys-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    testing_support::WriteText(dir / "script.json", testing_support::KeyJourneyScript());
    const auto run = testing_support::RunCommand(
        std::string(VONDREL_BINARY) + " --headless --frames " +
        std::to_string(testing_support::kKeyJourneyFrames) + " --data-dir '" +
        (dir / "data").string() + "' --script '" + (dir / "script.json").string() + "' --trace '" +
        (dir / "trace.jsonl").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string trace = testing_support::ReadText(dir / "trace.jsonl");

    std::vector<std::string> scenes;
    for (const std::string& line : Lines(trace, "\"type\":\"scene\"")) {
        scenes.push_back(line.substr(line.find("\"name\":")));
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{
                          "\"name\":\"Scenes/CiScene\"}", "\"name\":\"Scenes/MenuScene\"}",
                          "\"name\":\"Scenes/LoadingScene\"}", "\"name\":\"Scenes/InGameScene\"}",
                          "\"name\":\"Scenes/LoadingScene\"}", "\"name\":\"Scenes/MenuScene\"}"}))
        << trace;
    // where the focus went, in order (the ride's arrows steer; paused they move the focus)
    std::vector<std::string> focus;
    for (const std::string& line : Lines(trace, "\"focus: ")) {
        const size_t at = line.find("focus: ") + 7;
        focus.push_back(line.substr(at, line.rfind('"') - at));
    }
    const std::vector<std::string> expected = {
        "MenuCanvas/TopBar/TopGold",                      // the first control, top left
        "MenuCanvas/PlayButton",                          // Shift+Tab wraps round to the last
        "ScreensCanvas/StageSelectUI/Popup/CloseButton",  // the opened panel keeps the focus
        "ScreensCanvas/StageSelectUI/Popup/RightButton",
        "ScreensCanvas/StageSelectUI/Popup/Difficulties/DifficultyEasy",
        "ScreensCanvas/StageSelectUI/Popup/Difficulties/DifficultyNormal",
        "ScreensCanvas/StageSelectUI/Popup/Difficulties/DifficultyHard",
        "ScreensCanvas/StageSelectUI/Popup/List/Stages/Stage1",
        "HUD/TopBar/PauseButton",
        "ScreensCanvas/TutorialUI/Popup/FirstPhase/NextButton",
        "ScreensCanvas/TutorialUI/Popup/SecondPhase/CloseButton",
        "HUD/TopBar/PauseButton",
        "ScreensCanvas/PauseUI/Panel/ResumeButton",
        "ScreensCanvas/PauseUI/Panel/RestartButton",
        "ScreensCanvas/PauseUI/Panel/StageListButton",
        "MenuCanvas/TopBar/TopGold",  // a new menu starts from its first control
        "ScreensCanvas/StageSelectUI/Popup/CloseButton"};  // and the stage list reopens
    EXPECT_EQ(focus, expected) << trace;
    fs::remove_all(dir);
}

}  // namespace
