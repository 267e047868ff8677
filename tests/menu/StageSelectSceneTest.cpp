// The stage select in the menu scene loaded from assets/, on crafted profiles:
// what a set-up shows, what presses do, the unlock popup and its button, the
// review request, the debug clear, and every stage of the game reached through
// the panel. Presses go through ControlPress, as a script's do.

#include <gtest/gtest.h>

#include <string>

#include "app/LanguageType.h"
#include "app/LocalizationParsingManager.h"
#include "app/SceneLoader.h"
#include "data/Constants.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlPress.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "menu/StageButtonController.h"
#include "menu/StageSelectUIController.h"
#include "screens/PopupUIController.h"
#include "support/AdsFixture.h"

namespace {

using engine::ControlPress;
using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

// Shared ground for the tests below: LoadMenu starts the engine and the menu scene, Cleared and
// Select craft the profile, Open or StageSetUp makes the panel read it, and Press, Shown, Locks
// and PopupOpen act on the result and look at it. LoadMenu has to come first, because panel is
// null until then.
class StageSelectSceneTest : public testing_support::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The tests compare labels with English literals such as "Difficulty : Easy", so the
        // language is stored before any LoadMenu can read it.
        engine::PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(LanguageType::English));
    }
    void TearDown() override {
        // The window size is static state that outlives a test. LoadMenu and the label test both
        // change it, so it is put back here.
        engine::Screen::SetSize(450, 800);
        AdsFixture::TearDown();
    }
    // Debug is a parameter because the clear button's visibility depends on it; the tests leave it
    // off except the one about that button.
    void LoadMenu(bool debug = false) {
        engine::LaunchOptions options{
            .headless = true, .seed = 7, .dataDir = dataDir, .platform = "desktop"};
        options.debug = debug;
        engine::Application::SetOptionsForTest(options);
        engine::Application::StartSubsystems(options);
        engine::AudioSystem::Get().Reset();
        // The window gets its size before the scene loads, so the menu is laid out for it from the
        // first frame.
        engine::Screen::SetSize(750, 1334);
        engine::SceneManager::LoadScene("Scenes/MenuScene");
        RunFrames(30, kDt);  // the panels have closed themselves
        // The instance exists only once the scene has loaded, so it is fetched here and not in
        // SetUp.
        panel = StageSelectUIController::Instance();
        ASSERT_NE(panel, nullptr);
    }
    // Opens the panel without going through the main menu's play button, then runs 20 frames so
    // that whatever the set-up triggers, such as an unlock popup, is there to be checked.
    void Open() {
        panel->SetOnPopupUI();
        RunFrames(20, kDt);
    }
    static UserData& Profile() { return *UserData::Instance(); }
    // Returns what the press itself answered, then runs 20 frames so the caller can check its
    // effects on the next line. Pressed means only that the control took the press: a locked stage
    // answers it too, while a hidden button answers Inactive.
    static ControlPress::Result Press(const std::string& target) {
        const ControlPress::Result r = ControlPress::Press(target);
        RunFrames(20, kDt);
        return r;
    }
    // The index counts from zero, so Stage(0) is the button of stage 1. Inside this fixture the
    // function hides the global type of the same name. That is why the type is written ::Stage in
    // declarations, while Stage::Clear still works: a name before :: is looked up among types and
    // namespaces, not functions.
    static std::string Stage(int i) {
        return "StageSelectUIController.stages[" + std::to_string(i) + "]";
    }
    // Opens a theme at a difficulty and marks its first n stages cleared, leaving the rest as they
    // were. With n = 5 the indices 0 to 4 become Clear; with n = 0 the pair is merely made
    // playable.
    static void Cleared(Theme t, Difficulty d, int n) {
        StageInfo& info = Profile().GetStageInfo(t, d);
        info.isPlayAvailable = true;
        for (int i = 0; i < n; ++i) {
            info.stageUnlock[i] = Stage::Clear;
        }
    }
    // Writes the profile only. The panel does not follow by itself, so a set-up has to run before
    // its contents are checked.
    static void Select(Theme t, Difficulty d, int stage) {
        Profile().selectedTheme = t;
        Profile().selectedDifficultyIndex = d;
        Profile().selectedStageIndex = stage;
    }
    // Reads the state each button displays instead of the profile, so a set-up that failed to
    // refresh a button would be noticed.
    std::vector<::Stage> Shown() const {
        std::vector<::Stage> looks;
        for (const StageButtonController* b : panel->stages) {
            looks.push_back(b->shownState());
        }
        return looks;
    }
    // One entry per difficulty in the panel's order, true where the lock is showing: {false, true,
    // true} means only Easy is open.
    std::vector<bool> Locks() const {
        std::vector<bool> shown;
        for (const engine::GameObject* lock : panel->difficultyModeLocked) {
            shown.push_back(lock->activeSelf());
        }
        return shown;
    }
    // A missing popup counts as closed, so this can be asked at any time.
    bool PopupOpen() const {
        PopupUIController* popup = PopupUIController::Instance();
        return popup != nullptr && popup->IsOpen();
    }
    // Reads through the instance without a null check, so call it only after PopupOpen has
    // returned true.
    std::string PopupTitle() const { return PopupUIController::Instance()->titleText->text; }

    // Borrowed from the loaded scene, never deleted here.
    StageSelectUIController* panel = nullptr;
};

TEST_F(StageSelectSceneTest, ANewProfileShowsWheatFieldEasyWithOnlyStageOneOpen) {
    LoadMenu();
    // Asserted, not just expected, because the checks below index into the stages.
    ASSERT_EQ(panel->stages.size(), 20u);
    EXPECT_FALSE(panel->IsOpen()) << "the panel starts closed";
    ASSERT_EQ(Press("MainMenuUIController.playButton"), ControlPress::Result::Pressed);
    EXPECT_TRUE(panel->IsOpen());
    // Stage 1 is open but not cleared, hence Unlock and not Clear at index 0.
    std::vector<::Stage> expected(20, Stage::Lock);
    expected[0] = Stage::Unlock;
    EXPECT_EQ(Shown(), expected);
    // The number is not one of cleared stages alone: nothing is cleared yet, and it already reads
    // 1 for the open stage.
    EXPECT_EQ(panel->stageClearCountText->text, "1 / 20");
    EXPECT_EQ(Locks(), (std::vector<bool>{false, true, true}));
    // The first theme has nothing to its left, so that arrow is hidden while the right one shows.
    EXPECT_FALSE(panel->stageLeftButton->gameObject()->activeSelf());
    EXPECT_TRUE(panel->stageRightButton->gameObject()->activeSelf());
    EXPECT_EQ(panel->themeNameText->text, "Wheat Field");
    EXPECT_EQ(panel->stageNameText->text, "Theme: Wheat Field");
    EXPECT_EQ(panel->stageDifficultyText->text, "Difficulty : Easy");
    EXPECT_EQ(panel->stageThemeImage->sprite, panel->stageThemeSprite[0]);
    // Blue marks the chosen difficulty and gray one that is not chosen.
    EXPECT_EQ(panel->difficultyModeButton[0]->GetComponent<engine::Image>()->sprite,
              panel->buttonBlueSprite);
    EXPECT_EQ(panel->difficultyModeButton[1]->GetComponent<engine::Image>()->sprite,
              panel->buttonGraySprite);
    EXPECT_EQ(panel->stagePageImage[0]->color, engine::Color::White());
    EXPECT_EQ(panel->stagePageImage[1]->color, Constants::uiNoneActiveColor);
    EXPECT_FALSE(panel->stageCheatButton->gameObject()->activeSelf()) << "debug only";
    // Labels count from one: index 7 carries "8".
    EXPECT_EQ(panel->stages[7]->lockStageIndex->text, "8");

    // a locked stage, the current difficulty and a closed one do nothing
    for (const std::string& target :
         {Stage(1), std::string("StageSelectUIController.difficultyModeButton[0]"),
          std::string("StageSelectUIController.difficultyModeButton[2]")}) {
        // These controls are active and so answer Pressed. The refusal shows only in what stays
        // the same: the selected stage, the difficulty and the scene.
        EXPECT_EQ(Press(target), ControlPress::Result::Pressed) << target;
        EXPECT_EQ(Profile().selectedStageIndex, 0) << target;
        EXPECT_EQ(Profile().selectedDifficultyIndex, Difficulty::Easy) << target;
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Scenes/MenuScene") << target;
    }
    // stage 1 starts the ride
    EXPECT_EQ(Press(Stage(0)), ControlPress::Result::Pressed);
    // The 20 frames inside Press are enough for the menu to have given way to the loading scene.
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Scenes/LoadingScene");
}

TEST_F(StageSelectSceneTest, TheCountTrailsTheStageASetUpOpensAndStarsShowByCount) {
    LoadMenu();
    // Indices 0 to 4 are cleared and 4 is selected, as if stage 5 had just been won. Index 5 is
    // still locked in the profile, and opening it is left to the set-up.
    Cleared(Theme::WheatField, Difficulty::Easy, 5);
    Select(Theme::WheatField, Difficulty::Easy, 4);
    // The gaps are deliberate: the first and third star are earned here, yet the button must light
    // its first two.
    Profile().GetCurrentStageInfo().stageStar[2] = {true, false, true};
    Profile().GetCurrentStageInfo().stageStar[3] = {false, true, false};
    Open();
    // The set-up takes the count before it opens the next stage, so the text says 5 although
    // button 5 already shows Unlock.
    EXPECT_EQ(panel->stageClearCountText->text, "5 / 20");
    EXPECT_EQ(panel->stages[5]->shownState(), Stage::Unlock);
    EXPECT_EQ(panel->stages[6]->shownState(), Stage::Lock);
    EXPECT_EQ(panel->stages[2]->shownStars(), 2);
    EXPECT_TRUE(panel->stages[2]->stars[0]->gameObject()->activeSelf());
    EXPECT_TRUE(panel->stages[2]->stars[1]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->stages[2]->stars[2]->gameObject()->activeSelf());
    EXPECT_EQ(panel->stages[3]->shownStars(), 1);
    // Only the middle star was earned, but the first one lights, since the buttons show how many
    // and not which.
    EXPECT_TRUE(panel->stages[3]->stars[0]->gameObject()->activeSelf());
    // Stage index 5 is open when this second set-up counts, so the number catches up to 6.
    panel->StageSetUp();
    EXPECT_EQ(panel->stageClearCountText->text, "6 / 20");
    // a cleared stage can be ridden again
    EXPECT_EQ(Press(Stage(2)), ControlPress::Result::Pressed);
    EXPECT_EQ(Profile().selectedStageIndex, 2);
}

TEST_F(StageSelectSceneTest, ThemePagingShowsClosedThemesLockedAndStopsAtTheEnds) {
    LoadMenu();
    Open();
    // On the first theme the arrow is hidden, so the press is not even taken.
    EXPECT_EQ(Press("StageSelectUIController.stageLeftButton"), ControlPress::Result::Inactive);
    // Starts at 1 because each press moves one theme on from Wheat Field, index 0. After four
    // presses the panel is at index 4, the last theme.
    for (int t = 1; t < 5; ++t) {
        EXPECT_EQ(Press("StageSelectUIController.stageRightButton"), ControlPress::Result::Pressed);
        EXPECT_EQ(Profile().selectedTheme, static_cast<Theme>(t));
        EXPECT_EQ(Shown(), std::vector<::Stage>(20, Stage::Lock));
        EXPECT_EQ(Locks(), (std::vector<bool>{true, true, true}));
        EXPECT_EQ(panel->stageThemeImage->sprite, panel->stageThemeSprite[t]);
        // Stage 1 of a closed theme is locked like the others, so pressing it must leave the menu
        // scene in place.
        EXPECT_EQ(Press(Stage(0)), ControlPress::Result::Pressed);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Scenes/MenuScene");
    }
    EXPECT_EQ(panel->themeNameText->text, "Snowfield");
    EXPECT_EQ(Press("StageSelectUIController.stageRightButton"), ControlPress::Result::Inactive);
    // paging resets the difficulty to Easy
    Cleared(Theme::Jungle, Difficulty::Normal, 0);
    // Starts from Normal on purpose: from Easy, a reset to Easy could not be told from no change
    // at all.
    Select(Theme::Lava, Difficulty::Normal, 0);
    panel->StageSetUp();
    EXPECT_EQ(Press("StageSelectUIController.stageLeftButton"), ControlPress::Result::Pressed);
    EXPECT_EQ(Profile().selectedTheme, Theme::Railroad);
    EXPECT_EQ(Profile().selectedDifficultyIndex, Difficulty::Easy);
}

TEST_F(StageSelectSceneTest, ClearingTheLastStageOfAThemeOpensTheNextWithOnePopup) {
    // The first pair is the one whose last stage was just cleared; opens and at are the theme and
    // difficulty that this unlocks. After the last theme the order wraps to the first at the next
    // difficulty, so Snow Easy leads to Wheat Field Normal.
    struct Case {
        const char* name;
        Theme theme;
        Difficulty difficulty;
        Theme opens;
        Difficulty at;
        const char* text;
    };
    engine::PlayerPrefs::SetInt("IsReview", 1);  // asked already: only the unlock opens the dialog
    LoadMenu();
    for (const Case& c : {Case{"WheatField Easy", Theme::WheatField, Difficulty::Easy,
                               Theme::Jungle, Difficulty::Easy, "Jungle (Easy) is now open!"},
                          Case{"Lava Normal", Theme::Lava, Difficulty::Normal, Theme::Snow,
                               Difficulty::Normal, "Snowfield (Normal) is now open!"},
                          Case{"Snow Easy", Theme::Snow, Difficulty::Easy, Theme::WheatField,
                               Difficulty::Normal, "Wheat Field (Normal) is now open!"}}) {
        SCOPED_TRACE(c.name);
        // A fresh profile for each case, so an unlock or a selection left by the one before cannot
        // decide the outcome.
        UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
        Cleared(c.theme, c.difficulty, 20);
        // Index 19 is the last of the 20 stages.
        Select(c.theme, c.difficulty, 19);
        Open();
        ASSERT_TRUE(PopupOpen());
        EXPECT_EQ(PopupUIController::Instance()->scriptText->text, c.text);
        // The unlock is already in the profile while the popup is still waiting for an answer; its
        // button only changes the selection.
        EXPECT_TRUE(Profile().GetStageInfo(c.opens, c.at).isPlayAvailable);
        EXPECT_EQ(Profile().selectedTheme, c.theme)
            << "the popup's button moves on, not the set-up";
        ASSERT_EQ(Press("PopupUIController.okButton"), ControlPress::Result::Pressed);
        EXPECT_EQ(Profile().selectedTheme, c.opens);
        EXPECT_EQ(Profile().selectedDifficultyIndex, c.at);
        EXPECT_EQ(panel->stages[0]->shownState(), Stage::Unlock);
        EXPECT_FALSE(PopupOpen()) << "the set-up of the new theme opens nothing more";
        // back to the cleared theme: no second popup
        Select(c.theme, c.difficulty, 19);
        // The next theme is open by now, so a set-up on the same cleared stage has nothing to
        // announce. The frames that follow give a late popup the chance to appear.
        panel->StageSetUp();
        RunFrames(20, kDt);
        EXPECT_FALSE(PopupOpen());
        // Closed so that the next case opens the panel from the same starting point.
        panel->CloseUI();
        RunFrames(20, kDt);
    }
    // the popup's close button keeps the unlock and the selection
    UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
    Cleared(Theme::Railroad, Difficulty::Easy, 20);
    Select(Theme::Railroad, Difficulty::Easy, 19);
    Open();
    ASSERT_TRUE(PopupOpen());
    ASSERT_EQ(Press("PopupUIController.closeButton"), ControlPress::Result::Pressed);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Profile().selectedTheme, Theme::Railroad);
    EXPECT_TRUE(Profile().GetStageInfo(Theme::Lava, Difficulty::Easy).isPlayAvailable);
    panel->CloseUI();
    RunFrames(20, kDt);
    // the last stage of the game opens nothing
    Cleared(Theme::Snow, Difficulty::Hard, 20);
    Select(Theme::Snow, Difficulty::Hard, 19);
    // A copy, not a reference, so the comparison after Open can show that the set-up changed
    // nothing in the profile.
    const UserData before = Profile();
    Open();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Profile(), before);
}

TEST_F(StageSelectSceneTest, TheReviewIsAskedOnceEvenWhenThePanelClosesAtOnce) {
    LoadMenu();
    Cleared(Theme::WheatField, Difficulty::Easy, 7);
    // Index 6 is stage 7. Selecting index 7 further down, with the same seven stages cleared, is
    // what brings the request.
    Select(Theme::WheatField, Difficulty::Easy, 6);
    Open();
    // Longer than the 0.4 s the request takes to appear, so a request made by mistake would be
    // visible.
    RunSeconds(0.5);
    EXPECT_FALSE(PopupOpen()) << "stage 7 is too early";
    Select(Theme::WheatField, Difficulty::Easy, 7);
    // Called directly, because Open would run 20 frames before the stored flag is checked and the
    // panel closed.
    panel->SetOnPopupUI();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsReview"), 1) << "stored before it shows";
    panel->CloseUI();
    // 0.3 s is short of the delay and the next 0.2 s make 0.5 s, so the two checks lie on either
    // side of 0.4 s.
    RunSeconds(0.3);
    EXPECT_FALSE(PopupOpen());
    RunSeconds(0.2);
    ASSERT_TRUE(PopupOpen()) << "0.4 s later, though the panel closed";
    EXPECT_EQ(PopupTitle(), "Rate the Game");
    Press("PopupUIController.cancelButton");
    EXPECT_FALSE(PopupOpen());
    Open();
    RunSeconds(0.6);
    EXPECT_FALSE(PopupOpen()) << "asked once per installation";
}

// Goes through 16 languages, 5 themes and 3 difficulties with 4 labels each, 960 layouts in all,
// since these texts are put together at run time.
TEST_F(StageSelectSceneTest, TheComposedLabelsFitInEveryLanguage) {
    LoadMenu();
    Open();
    engine::Screen::SetSize(450, 800);
    LocalizationParsingManager* l10n = LocalizationParsingManager::Instance();
    for (int language = 0; language < 16; ++language) {
        l10n->ChangeLanguage(static_cast<LanguageType>(language));
        for (int t = 0; t < 5; ++t) {
            for (int d = 0; d < 3; ++d) {
                // With no cleared stages this just opens the pair, so the set-up shows every theme
                // and difficulty as playable.
                Cleared(static_cast<Theme>(t), static_cast<Difficulty>(d), 0);
                Select(static_cast<Theme>(t), static_cast<Difficulty>(d), 0);
                // The set-up composes the labels, so it has to run after both the language and the
                // selection have changed.
                panel->StageSetUp();
                for (engine::Text* label :
                     {panel->themeNameText, panel->stageNameText, panel->stageDifficultyText,
                      panel->stageClearCountText}) {
                    const engine::TextLayoutResult& r = label->Layout();
                    EXPECT_FALSE(r.overflowed || r.brokeWord || r.missingGlyphs > 0)
                        << language << " " << t << "/" << d << " \"" << label->text << "\"";
                    // An empty text would pass the layout check above without proving anything.
                    EXPECT_FALSE(label->text.empty());
                }
            }
        }
    }
}

TEST_F(StageSelectSceneTest, TheDebugClearShowsOnlyWithDebugAndOpensTheNextStage) {
    LoadMenu(true);
    Open();
    ASSERT_TRUE(panel->stageCheatButton->gameObject()->activeSelf());
    // The press gives the selected stage three stars, opens the next one and moves the selection
    // on to it.
    EXPECT_EQ(Press("StageSelectUIController.stageCheatButton"), ControlPress::Result::Pressed);
    EXPECT_EQ(panel->stages[0]->shownStars(), 3);
    EXPECT_EQ(panel->stages[1]->shownState(), Stage::Unlock);
    EXPECT_EQ(Profile().selectedStageIndex, 1);
    // Three stars show on the button, but the profile's own star field must stay at 0.
    EXPECT_EQ(Profile().star, 0);
    // Moves to the second theme, which this profile has not opened.
    Press("StageSelectUIController.stageRightButton");
    const UserData before = Profile();
    Press("StageSelectUIController.stageCheatButton");
    EXPECT_EQ(Profile(), before) << "a theme not open is left alone";
}

// Plays the whole game from a new profile: clear the selected stage, set the panel up, accept an
// unlock popup if there is one, press the first open stage, and repeat until no stage is open.
TEST_F(StageSelectSceneTest, EveryStageOfTheGameIsReachedThroughThePanel) {
    // With the request marked as already made, each popup counted below is an unlock.
    engine::PlayerPrefs::SetInt("IsReview", 1);
    LoadMenu();
    // the ride is not loaded: the stage press is what is checked
    engine::GameObject::Destroy(SceneLoader::Instance()->gameObject());
    Open();
    ASSERT_EQ(Press(Stage(0)), ControlPress::Result::Pressed);
    // Starts at 1 for the press just above.
    int rides = 1;
    int popups = 0;
    // The bound lies well over the expected 300, so a panel that kept offering stages would fail
    // the count below instead of looping for ever.
    while (rides < 400) {
        // the ride clears the chosen stage; back in the menu the panel is set up again
        Profile().GetCurrentStageInfo().stageUnlock[Profile().selectedStageIndex] = Stage::Clear;
        panel->StageSetUp();
        // The popup may be open right after the set-up or one frame later. The comma expression
        // runs that extra frame only when the first look finds nothing.
        if (PopupOpen() || (RunFrames(1, kDt), PopupOpen())) {
            RunFrames(20, kDt);
            ASSERT_EQ(Press("PopupUIController.okButton"), ControlPress::Result::Pressed);
            ++popups;
        }
        // Finds the first stage that is open but not cleared. A cleared stage shows Clear and is
        // passed over, so each ride is a new stage.
        int next = -1;
        for (int i = 0; i < 20 && next < 0; ++i) {
            if (panel->stages[i]->shownState() == Stage::Unlock) {
                next = i;
            }
        }
        // No open stage is left, which is how the game ends: the last stage is cleared and nothing
        // follows it.
        if (next < 0) {
            break;
        }
        // Uses ControlPress directly because the fixture's Press runs 20 frames each time, and one
        // is enough here.
        ASSERT_EQ(ControlPress::Press(Stage(next)), ControlPress::Result::Pressed) << rides;
        RunFrames(1, kDt);  // the press is handled in the frame
        ASSERT_EQ(Profile().selectedStageIndex, next);
        ++rides;
    }
    // 5 themes times 3 difficulties times 20 stages.
    EXPECT_EQ(rides, 300);
    // There are 15 pairs of theme and difficulty, and the first is open from the start, which
    // leaves 14 to unlock.
    EXPECT_EQ(popups, 14);
    EXPECT_EQ(Profile().selectedTheme, Theme::Snow);
    EXPECT_EQ(Profile().selectedDifficultyIndex, Difficulty::Hard);
    EXPECT_EQ(panel->stageClearCountText->text, "20 / 20");
}

}  // namespace
