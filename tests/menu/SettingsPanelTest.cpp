// The settings panel and the language panel on the real menu scene: switches
// shown as stored and kept across a reload, every label following a language
// chosen in the panel and the language line in that language's own name and
// font, the data-protection button only in the EU, the last-save line, and the
// sixteen language names drawn whole.

#include <gtest/gtest.h>

#include <utility>

#include "app/AudioManager.h"
#include "app/LanguageType.h"
#include "app/LocalizationParsingManager.h"
#include "app/LocalizationTextSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlPress.h"
#include "engine/ui/Text.h"
#include "menu/LanguageSelectUIController.h"
#include "menu/SettingUIController.h"
#include "screens/PopupUIController.h"
#include "screens/TutorialUIController.h"
#include "support/AdsFixture.h"

namespace {

using engine::ControlPress;

// Runs the menu scene inside the test process and compares what the panels show with the managers
// and the stored preferences. Each test calls LoadMenu first, because settings and languages are
// null until then. Press works a control by its "Controller.field" name and lets some frames pass,
// after which the test reads the objects directly. Calling LoadMenu again within a test loads the
// scene anew over the same preferences, which is how a reload is checked.
class SettingsPanelTest : public testing_support::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Stored before any scene loads, so the tests can rely on English texts at the start
        // whatever country LoadMenu is given.
        engine::PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(LanguageType::English));
    }
    void TearDown() override {
        // The screen size is shared by the whole process and LoadMenu changes it, so it is set
        // back for the tests that follow.
        engine::Screen::SetSize(450, 800);
        AdsFixture::TearDown();
    }
    /// The menu scene (again), in a run whose network country is country.
    void LoadMenu(const std::string& country = "us") {
        engine::LaunchOptions options{.headless = true,
                                      .seed = 7,
                                      .dataDir = dataDir,
                                      .platform = "desktop",
                                      .country = country,
                                      .countryGiven = true};
        engine::Application::SetOptionsForTest(options);
        // Subsystems start once per test. A second LoadMenu only replaces the options and loads
        // the scene, so whatever it shows must come from stored values and the new options.
        if (!started_) {
            engine::Application::StartSubsystems(options);
            engine::AudioSystem::Get().Reset();
            started_ = true;
        }
        // Set ahead of the load, so the scene is built for this size from its first frame.
        engine::Screen::SetSize(750, 1334);
        engine::SceneManager::LoadScene("Scenes/MenuScene");
        RunFrames(30, kDt);
        // Fetched again after each load, since the controllers of the former scene must not be
        // used any more. The 30 frames before give the new ones time to start.
        settings = SettingUIController::Instance();
        languages = LanguageSelectUIController::Instance();
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(languages, nullptr);
    }
    // Returns void because the ASSERT macros need it. The 20 frames afterwards let the panels
    // react before the caller looks at them.
    static void Press(const std::string& target) {
        ASSERT_EQ(ControlPress::Press(target), ControlPress::Result::Pressed) << target;
        RunFrames(20, kDt);
    }
    // Reads the object's own flag, which the tests also do while the settings panel is still
    // closed.
    static bool Shown(const engine::GameObject* object) { return object->activeSelf(); }

    SettingUIController* settings = nullptr;
    LanguageSelectUIController* languages = nullptr;

private:
    bool started_ = false;
};

TEST_F(SettingsPanelTest, SwitchesShowWhatIsStoredAndKeepItAcrossAReload) {
    LoadMenu();
    // Nothing is stored yet, so the music counts as on. This is read before the panel has been
    // opened.
    EXPECT_TRUE(Shown(settings->bgmOn));
    EXPECT_FALSE(Shown(settings->bgmOff));
    Press("MainTopUIController.settingButton");
    ASSERT_TRUE(settings->IsOpen());
    struct Step {
        const char* press;
        bool bgmMuted, sfxMuted;
    };
    // The steps build on each other: every press flips one switch and must leave the other alone.
    // The list ends with both muted, so the reload below is checked against values that differ
    // from the starting state.
    for (const Step step : {Step{"SettingUIController.bgmMuteButton", true, false},
                            Step{"SettingUIController.sfxMuteButton", true, true},
                            Step{"SettingUIController.bgmMuteButton", false, true},
                            Step{"SettingUIController.bgmMuteButton", true, true}}) {
        SCOPED_TRACE(step.press);
        Press(step.press);
        EXPECT_EQ(AudioManager::GetSharedInstance()->IsBgmMute(), step.bgmMuted);
        EXPECT_EQ(AudioManager::GetSharedInstance()->IsSfxMute(), step.sfxMuted);
        // The preference must be written at the press itself; the fallback -1 would show a key
        // that was never stored.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsBgmMute", -1), step.bgmMuted ? 1 : 0);
        // The on and off pictures are separate objects, so both are checked: exactly one of the
        // two may show.
        EXPECT_EQ(Shown(settings->bgmOn), !step.bgmMuted);
        EXPECT_EQ(Shown(settings->bgmOff), step.bgmMuted);
        EXPECT_EQ(Shown(settings->sfxOn), !step.sfxMuted);
        EXPECT_EQ(Shown(settings->sfxOff), step.sfxMuted);
    }
    // This replaces settings too, so the lines below look at the new scene and not at the objects
    // the presses changed.
    LoadMenu();
    EXPECT_FALSE(Shown(settings->bgmOn));
    EXPECT_TRUE(Shown(settings->bgmOff));
    EXPECT_FALSE(Shown(settings->sfxOn));
    EXPECT_TRUE(Shown(settings->sfxOff));
}

TEST_F(SettingsPanelTest, ALanguageChosenInThePanelChangesEveryLabelAtOnce) {
    LoadMenu();
    LocalizationParsingManager* l10n = LocalizationParsingManager::Instance();
    EXPECT_EQ(settings->langTypeText->text, "English");
    Press("MainTopUIController.settingButton");
    Press("SettingUIController.languageButton");
    ASSERT_TRUE(languages->IsOpen());
    struct Case {
        LanguageType language;
        const char* ownName;
        const char* font;
    };
    // Ends on English so that the way back from other fonts is covered as well as the way there.
    for (const Case c : {Case{LanguageType::Thai, "ไทย", "Font/NotoSansThai-Bold"},
                         Case{LanguageType::Korean, "한국어", "Font/BMDOHYEON_ttf"},
                         Case{LanguageType::English, "English", "Font/Russo_One"}}) {
        SCOPED_TRACE(c.ownName);
        // The button's place in the list, the enum value and the stored index are the same number.
        Press("LanguageSelectUIController.languageButtons[" +
              std::to_string(static_cast<int>(c.language)) + "]");
        EXPECT_EQ(l10n->GetCurrentSystemLanguage(), c.language);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LocalizationIndex", -1),
                  static_cast<int>(c.language));
        EXPECT_EQ(settings->langTypeText->text, c.ownName);
        // Compares the font object itself and so relies on Resources::Load giving the same one for
        // the same path.
        EXPECT_EQ(settings->langTypeText->font, engine::Resources::Load<engine::Font>(c.font));
        EXPECT_TRUE(languages->IsOpen()) << "the panel stays open";
        // a label of the settings and one of the top bar under it
        const std::pair<engine::GameObject*, const char*> labels[] = {
            {settings->transform()->Find("Popup/Header/Title")->gameObject(), "Setting_Title"},
            {engine::GameObject::Find("MenuCanvas/RightColumn/SettingButton/Caption"),
             "Menu_Settings"}};
        for (const auto& [where, key] : labels) {
            ASSERT_NE(where, nullptr) << key;
            const engine::Text* label = where->GetComponent<engine::Text>();
            // The expected text is looked up after the press, so it is already in the new
            // language; a label still holding the old one fails.
            EXPECT_EQ(label->text, l10n->LocalizationText(key)) << key;
            EXPECT_EQ(label->font, l10n->GetCurrentFont()) << key;
        }
    }
    // Only the language panel closes; the settings under it must still be open.
    Press("LanguageSelectUIController.closeButton");
    EXPECT_FALSE(languages->IsOpen());
    EXPECT_TRUE(settings->IsOpen());
}

TEST_F(SettingsPanelTest, TheDataProtectionButtonIsThereOnlyInTheEu) {
    // Both countries run in one process, so the second load must hide a button that the first one
    // showed.
    for (const auto& [country, shown] : {std::pair{"de", true}, std::pair{"us", false}}) {
        SCOPED_TRACE(country);
        LoadMenu(country);
        EXPECT_EQ(Shown(settings->GDPRButton->gameObject()), shown);
    }
}

TEST_F(SettingsPanelTest, TheLastSaveLineShowsTheTimeInEveryLanguageAndHelpOpensTheTutorial) {
    LoadMenu();
    // Sets the time directly, so no sign-in or cloud save is needed to fill the line.
    settings->LastSaveTimeText("2027/01/02 10:20:30");
    engine::Text* line = settings->lastSaveTimeText->text;
    EXPECT_EQ(line->text, "Last save: 2027/01/02 10:20:30");
    // Changed through the manager instead of the panel: the line has to rebuild itself in the new
    // language and still remember its time.
    LocalizationParsingManager::Instance()->ChangeLanguage(LanguageType::Korean);
    EXPECT_EQ(line->text,
              SettingUIController::SaveTimeLine(
                  *LocalizationParsingManager::Instance()->LocalizationText("Save_Title"),
                  "2027/01/02 10:20:30"));
    // The comparison above builds its expected text with the same helper, so it could not notice a
    // time lost there; this check can.
    EXPECT_NE(line->text.find("2027/01/02 10:20:30"), std::string::npos);

    Press("MainTopUIController.settingButton");
    Press("SettingUIController.helpButton");
    ASSERT_NE(TutorialUIController::Instance(), nullptr);
    EXPECT_TRUE(TutorialUIController::Instance()->IsOpen());
    // Tells the tutorial that it was opened from the settings and not by another way.
    EXPECT_TRUE(TutorialUIController::Instance()->isCallFromSetting);
}

TEST_F(SettingsPanelTest, EveryLanguageNameIsDrawnWholeInItsOwnFont) {
    LoadMenu();
    // Checked first because the loop indexes the buttons by language number.
    ASSERT_EQ(languages->languageButtons.size(), static_cast<size_t>(kLanguageCount));
    for (int i = 0; i < kLanguageCount; ++i) {
        const engine::Text* label = PopupUIController::ButtonLabel(languages->languageButtons[i]);
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text);
        // Button i must carry the font of language i, whatever language is current, so each name
        // is readable to the people who look for it.
        EXPECT_EQ(label->font,
                  engine::Resources::Load<engine::Font>(
                      LocalizationParsingManager::FontFor(static_cast<LanguageType>(i))));
        // The label is held as const but Layout is not a const method, hence the cast.
        const engine::TextLayoutResult& r = const_cast<engine::Text*>(label)->Layout();
        // A missing glyph means that the chosen font can't write this name, even if the text would
        // fit.
        EXPECT_EQ(r.missingGlyphs, 0);
        EXPECT_FALSE(r.overflowed);
        // Fitting is not enough: the size the layout ends up with must not drop below the smallest
        // readable one.
        EXPECT_GE(r.fontSize, LocalizationTextSetting::readableSize);
    }
}

}  // namespace
