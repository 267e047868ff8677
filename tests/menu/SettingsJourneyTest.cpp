// The settings and the support popup as a player meets them, the game run
// headless as a process: switches and languages that survive a restart, the
// tutorial from help, and the reward door against the studio's demo server,
// which grants once per user id and can be made to answer badly.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "support/DemoServer.h"
#include "support/MenuJourney.h"

namespace {

using testing_support::Journey;

// Plays the real game as a separate process and judges it from what that run leaves behind. A test
// first writes the profile and the demo service files into dir / "data", because the process reads
// its set-up from there, then hands Play a JSON list of presses, each tied to a frame. Afterwards
// it reads the trace for presses, logs, panels and scenes, and the stored profile and preferences
// for what was kept on disk. A second Play in the same test uses the same folder and so acts as a
// restart.
class SettingsJourneyTest : public testing_support::MenuJourneyFixture {
protected:
    /// The log lines that start with prefix, in order.
    static std::vector<std::string> Lines(const Journey& run, const std::string& prefix) {
        // Keeps trace order, so a test can compare the whole list and catch a missing, extra or
        // swapped line at once.
        std::vector<std::string> lines;
        for (const auto& e : run.trace) {
            const std::string text = e.value("text", "");
            // Searching backwards from position 0 can match only at the start, so a prefix found
            // later in the text does not count. Events without a type or text read as empty
            // strings and are skipped.
            if (e.value("type", "") == "log" && text.rfind(prefix, 0) == 0) {
                lines.push_back(text.substr(prefix.size()));
            }
        }
        return lines;
    }
    // Call this only after Play has returned: it reads what the finished process wrote to disk.
    // The fallback -1 keeps a key that was never stored apart from a stored 0 or 1.
    int StoredInt(const std::string& key) const {
        engine::PlayerPrefs::Open(dir / "data");
        const int value = engine::PlayerPrefs::GetInt(key, -1);
        // Closed again on each call, so the test process holds no open store when the next Play
        // starts on the same folder.
        engine::PlayerPrefs::Close();
        return value;
    }
};

TEST_F(SettingsJourneyTest, MuteSwitchLanguagesAndOpenTheTutorialThenRestart) {
    StoreProfile(1000, 10);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the game process starts.
    std::ofstream(dir / "data" / "servers.json")
        << R"({"helpPageKorean": "https://help.example/ko", "helpPageEnglish": "https://help.example/en-us"})";
    // the help centre opens in English, then after the switch to Korean in Korean
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.settingButton"},
        {"frame": 60, "press": "SettingUIController.bgmMuteButton"},
        {"frame": 70, "press": "SettingUIController.sfxMuteButton"},
        {"frame": 80, "press": "SettingUIController.supportButton"},
        {"frame": 110, "press": "UserSupportPopupUIController.supportButton"},
        {"frame": 120, "press": "UserSupportPopupUIController.closeButton"},
        {"frame": 150, "press": "SettingUIController.languageButton"},
        {"frame": 180, "press": "LanguageSelectUIController.languageButtons[13]"},
        {"frame": 200, "press": "LanguageSelectUIController.languageButtons[1]"},
        {"frame": 220, "press": "LanguageSelectUIController.closeButton"},
        {"frame": 250, "press": "SettingUIController.supportButton"},
        {"frame": 280, "press": "UserSupportPopupUIController.supportButton"},
        {"frame": 290, "press": "UserSupportPopupUIController.closeButton"},
        {"frame": 320, "press": "SettingUIController.helpButton"},
        {"frame": 360, "press": "TutorialUIController.nextButton"},
        {"frame": 390, "press": "TutorialUIController.closeButton"},
        {"frame": 420, "press": "SettingUIController.closeButton"}])",
                             450, "--country us");
    for (const char* target :
         {"MainTopUIController.settingButton", "SettingUIController.bgmMuteButton",
          "SettingUIController.sfxMuteButton", "SettingUIController.languageButton",
          "LanguageSelectUIController.languageButtons[13]",
          "LanguageSelectUIController.languageButtons[1]", "LanguageSelectUIController.closeButton",
          "UserSupportPopupUIController.supportButton", "SettingUIController.helpButton",
          "TutorialUIController.nextButton", "TutorialUIController.closeButton",
          "SettingUIController.closeButton"}) {
        EXPECT_EQ(run.Press(target), "pressed") << target;
    }
    // The addresses are collected in trace order, so the comparison also proves which language was
    // active at each press: English at frame 110, Korean at frame 280.
    std::vector<std::string> opened;
    for (const auto& e :
         run.Where([](const nlohmann::json& e) { return e.value("type", "") == "open_url"; })) {
        opened.push_back(e.value("url", ""));
    }
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://help.example/en-us", "https://help.example/ko"}));
    // One line for the language at start and one for each choice. A choice that was ignored, or a
    // line logged twice, changes the length of the list.
    EXPECT_EQ(Lines(run, "SettingUIController: language line "),
              (std::vector<std::string>{"English", "ไทย", "한국어"}));
    EXPECT_EQ(run.Panel("TutorialUIController", true).size(), 1u);
    EXPECT_EQ(StoredInt("IsBgmMute"), 1);
    EXPECT_EQ(StoredInt("IsSfxMute"), 1);
    // The stored value is the index of the button pressed last, 1, and not the 13 pressed before
    // it.
    EXPECT_EQ(StoredInt("LocalizationIndex"), 1);

    // the next launch starts in Korean with both switches off, and switching back works
    const Journey next = Play(R"([{"frame": 30, "press": "MainTopUIController.settingButton"},
        {"frame": 60, "press": "SettingUIController.bgmMuteButton"}])",
                              90, "--country us");
    // Just one line: the language comes from the store at start, with no passing through English
    // first.
    EXPECT_EQ(Lines(next, "SettingUIController: language line "),
              std::vector<std::string>{"한국어"});
    // The first line is the state read from the store, the second follows the press at frame 60.
    // Only the music may change, so the effects stay off in both.
    EXPECT_EQ(Lines(next, "SettingUIController: switches "),
              (std::vector<std::string>{"music off, effects off", "music on, effects off"}));
    EXPECT_EQ(StoredInt("IsBgmMute"), 0);
    EXPECT_EQ(StoredInt("IsSfxMute"), 1);
}

TEST_F(SettingsJourneyTest, AFirstCloudSaveAsksNothingASecondAsksAndALoadReloadsTheMenu) {
    StoreProfile(1000, 10);
    // With sign-in accepted and no latency, each save or load can finish well before the next
    // scripted press.
    std::ofstream(dir / "data" / "gamesvc.json") << R"({"signIn": "accept", "latencySeconds": 0})";
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.settingButton"},
        {"frame": 60, "press": "SettingUIController.dataSaveButton"},
        {"frame": 150, "press": "SettingUIController.dataSaveButton"},
        {"frame": 200, "press": "PopupUIController.okButton"},
        {"frame": 300, "press": "SettingUIController.dataLoadButton"},
        {"frame": 350, "press": "PopupUIController.okButton"}])",
                             520, "--country us");
    // The second argument picks one press among several of the same control, counted from 0 in
    // script order.
    EXPECT_EQ(run.Press("SettingUIController.dataSaveButton", 0), "pressed");
    EXPECT_EQ(run.Press("SettingUIController.dataSaveButton", 1), "pressed");
    EXPECT_EQ(run.Press("SettingUIController.dataLoadButton"), "pressed");
    EXPECT_EQ(run.Press("PopupUIController.okButton", 0), "pressed");
    EXPECT_EQ(run.Press("PopupUIController.okButton", 1), "pressed");
    // The save at frame 60 goes straight through; the one at 150 succeeds only after the OK at
    // 200. An unanswered question would leave one line here.
    EXPECT_EQ(Lines(run, "Success Data Saved").size(), 2u);
    // the overwrite question and the load question; the first save asked nothing
    const auto asked = run.Panel("PopupUIController", true);
    // Stops the test on a wrong count, since the next lines index into the list.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], 150) << "the second press asks at once";
    // Panel gives the frames at which the popup opened, so 300 ties the second question to the
    // press on the load button.
    EXPECT_EQ(asked[1], 300);
    // the time line shows each save's time
    const auto times = Lines(run, "SettingUIController: last save ");
    ASSERT_FALSE(times.empty());
    // The time comes from the clock and can't be predicted, so only the length is compared: date,
    // space and time make 19 characters.
    EXPECT_EQ(times.back().size(), std::string("2027/01/02 10:20:30").size()) << times.back();
    // the load goes through the loading scene to the menu, which opens no stage list
    std::vector<std::string> scenes;
    for (const auto& e : run.trace) {
        // Frame 350 is the OK that confirms the load. Scenes up to then belong to the start of the
        // game and would spoil the comparison.
        if (e.value("type", "") == "scene" && e.value("frame", 0) > 350) {
            scenes.push_back(e.value("name", ""));
        }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Scenes/LoadingScene", "Scenes/MenuScene"}));
    EXPECT_TRUE(run.Panel("StageSelectUIController", true).empty());
    // The saves were made with 10 cash, so loading the cloud copy must bring back the same 10.
    EXPECT_EQ(run.stored->cash, 10);
}

TEST_F(SettingsJourneyTest, ARefusedSignInLeavesTheCloudButtonsDoingNothing) {
    StoreProfile(1000, 10);
    std::ofstream(dir / "data" / "gamesvc.json") << R"({"signIn": "refuse", "latencySeconds": 0})";
    const Journey run = Play(R"([{"frame": 30, "press": "MainTopUIController.settingButton"},
        {"frame": 60, "press": "SettingUIController.dataSaveButton"},
        {"frame": 90, "press": "SettingUIController.dataLoadButton"},
        {"frame": 120, "press": "SettingUIController.closeButton"}])",
                             150, "--country us");
    EXPECT_TRUE(Lines(run, "Success Data Saved").empty());
    // Neither a question nor an error popup may appear, for the save or for the load.
    EXPECT_TRUE(run.Panel("PopupUIController", true).empty());
    EXPECT_EQ(run.Press("SettingUIController.closeButton"), "pressed") << "no overlay is left on";
}

TEST_F(SettingsJourneyTest, TheRewardDoorPaysAGrantOnceAndNothingForABadAnswer) {
    StoreProfile(1000, 10);
    // five bad answers first, then the door's own rule: 300 for a new id, 0 after
    testing_support::DemoServer server(
        dir,
        {"--reward-cash", "300", "--reward-answer", "0", "--reward-answer", "-5", "--reward-answer",
         "99999999999", "--reward-answer", "abc", "--reward-answer", "HTTP 500"});
    // An empty address means the server did not come up; its output is printed to tell why, and
    // the rest of the test would be pointless.
    ASSERT_FALSE(server.url().empty()) << server.Output();
    std::string script = R"([{"frame": 20, "press": "MainTopUIController.settingButton"})";
    // Five scripted answers, then one real grant and one repeat for the same id.
    const int checks = 7;
    for (int i = 0; i < checks; ++i) {
        // Each check has 150 frames to itself. For i = 3 the base is 500: the popup opens at 500,
        // the door is asked at 530 and 531, and the dialog is confirmed at 620.
        const int base = 50 + i * 150;
        script += ",{\"frame\": " + std::to_string(base) +
                  ", \"press\": \"SettingUIController.supportButton\"}";
        // a second press while the popup closes asks nothing more
        for (int extra : {30, 31}) {
            script += ",{\"frame\": " + std::to_string(base + extra) +
                      ", \"press\": \"UserSupportPopupUIController.processButton\"}";
        }
        script += ",{\"frame\": " + std::to_string(base + 120) +
                  ", \"press\": \"PopupUIController.okButton\"}";
    }
    script += "]";
    // The run lasts 50 + 7 * 150 = 1100 frames, 30 past the last OK at 1070.
    const Journey run =
        Play(script, 50 + checks * 150, "--country us --reward-server " + server.url());

    // Answers 0 and -5 count as nothing. A number too big for 32 bits, text and a server error
    // count as failed. Only then does the door's own rule apply: 300, then 0.
    EXPECT_EQ(Lines(run, "UserSupportPopupUIController: answer "),
              (std::vector<std::string>{"nothing", "nothing", "failed", "failed", "failed",
                                        "granted 300", "nothing"}));
    EXPECT_EQ(Lines(run, "UserSupportPopupUIController: dialog "),
              (std::vector<std::string>{"No Reward", "No Reward", "처리실패", "처리실패",
                                        "처리실패", "Reward Received", "No Reward"}));
    for (int i = 0; i < checks; ++i) {
        EXPECT_EQ(run.Press("PopupUIController.okButton", i), "pressed") << "check " << i;
        // Each check presses the button twice, so press 2 * i is the one that asks and 2 * i + 1
        // the one a frame later, which must not land.
        EXPECT_NE(run.Press("UserSupportPopupUIController.processButton", 2 * i + 1), "pressed")
            << "check " << i;
    }
    // Exactly one grant on top of the starting 10: the -5 took nothing away and the oversized
    // number added nothing.
    EXPECT_EQ(run.stored->cash, 10 + 300);
    EXPECT_EQ(run.stored->gold, 1000);

    // every request named this installation's user id, the end of its device id
    std::ifstream idFile(dir / "data" / "device-id");
    std::string deviceId;
    idFile >> deviceId;
    // Needed before substr(20) below, which throws on a string shorter than 20 characters.
    ASSERT_EQ(deviceId.size(), 32u);
    const std::string served = server.Output();
    size_t asked = 0;
    for (size_t at = served.find("reward door: idx="); at != std::string::npos;
         at = served.find("reward door: idx=", at + 1)) {
        ++asked;
        // The label is 17 characters long, so at + 17 is where the id starts. The next 24
        // characters are the 12 that end the device id and the 12 of " gameid=4127".
        EXPECT_EQ(served.substr(at + 17, 12 + 12), deviceId.substr(20) + " gameid=4127");
    }
    // Seven requests for fourteen scripted presses: the second press of each pair never reached
    // the server.
    EXPECT_EQ(asked, static_cast<size_t>(checks));
}

}  // namespace
