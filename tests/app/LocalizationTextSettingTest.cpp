// Localised labels of every kind follow a language change: the default text,
// a changed key, a replaced placeholder and a custom refresh.

#include <gtest/gtest.h>

#include <unistd.h>

#include "app/LocalizationParsingManager.h"
#include "app/LocalizationTextSetting.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

using engine::PlayerPrefs;

namespace {

// Runs the labels against a real manager that starts in English, whatever the language of the
// machine.
class LocalizedLabelTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Debug::SetQuiet(true);
        dir = std::filesystem::temp_directory_path() /
              ("vondrel-label-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        PlayerPrefs::Open(dir);
        // Must come before the manager is created, since a stored choice wins over the device's
        // language.
        PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(LanguageType::English));
        manager = engine::GameObject::Create("L10n")->AddComponent<LocalizationParsingManager>();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        engine::Debug::SetQuiet(false);
    }
    // The object stays inactive until its Text and key are in place, so the label is never active
    // without them. The text "before" is a marker: while it still shows, the label has not written
    // anything.
    LocalizationTextSetting* Label(const std::string& key) {
        engine::GameObject* go = engine::GameObject::Create("Label " + key);
        go->SetActive(false);
        go->AddComponent<engine::Text>()->text = "before";
        auto* label = go->AddComponent<LocalizationTextSetting>();
        label->key = key;
        go->SetActive(true);
        return label;
    }
    std::string Shown(LocalizationTextSetting* label) { return label->text->text; }
    std::string Text(const std::string& key) {
        // The "?" makes a key without a table entry stand out in a failed comparison, where an
        // empty text could be overlooked.
        return manager->LocalizationText(key).value_or("?");
    }

    std::filesystem::path dir;
    LocalizationParsingManager* manager = nullptr;
};

TEST_F(LocalizedLabelTest, AThaiSwitchRefreshesEveryKindOfLabelInTheThaiFont) {
    auto* plain = Label("Popup_Quit");
    auto* rekeyed = Label("Button_Yes");
    auto* replaced = Label("Level_Unlock_Text");
    auto* custom = Label("Button_No");
    RunFrames(1);  // Start registers the default refresher
    EXPECT_EQ(Shown(plain), "Quit Game");
    rekeyed->ChangeKey("Button_Ok");
    replaced->SetReplacedText("*", "42");
    int customRuns = 0;
    // The callback refers to locals of this test, so no language change may follow once the test
    // body has ended. It runs once here and once for the switch to Thai, hence the count of 2
    // below.
    custom->ActionChange([&] {
        ++customRuns;
        custom->text->text = "custom " + Text("Button_No");
    });
    EXPECT_EQ(customRuns, 1) << "runs at once";

    manager->ChangeLanguage(LanguageType::Thai);
    EXPECT_EQ(Shown(plain), Text("Popup_Quit"));
    EXPECT_EQ(Shown(rekeyed), Text("Button_Ok"));
    std::string expected = Text("Level_Unlock_Text");
    // The Thai entry must contain a "*" too. Without one, find gives npos and replace throws,
    // which fails the test.
    expected.replace(expected.find('*'), 1, "42");
    EXPECT_EQ(Shown(replaced), expected) << "the replacement survives the change";
    EXPECT_EQ(Shown(custom), "custom " + Text("Button_No"));
    EXPECT_EQ(customRuns, 2);
    for (auto* label : {plain, rekeyed, replaced, custom}) {
        EXPECT_EQ(label->text->font, engine::Font::Find("Font/NotoSansThai-Bold"));
        EXPECT_EQ(label->text->language, "th");
    }
    // The checks above compare with the manager's current table and would also pass if the switch
    // had loaded nothing new. This one shows that the text really left English.
    EXPECT_NE(Shown(plain), "Quit Game");
}

TEST_F(LocalizedLabelTest, AMissingKeyKeepsTheOldTextAndADestroyedLabelIsForgotten) {
    auto* missing = Label("No_Such_Key");
    auto* doomed = Label("Button_Yes");
    // Lets both labels register their refreshers. Otherwise the destroyed one would have nothing
    // to take back and the test would pass for the wrong reason.
    RunFrames(1);
    EXPECT_EQ(Shown(missing), "before");
    engine::GameObject::Destroy(doomed->gameObject());
    RunFrames(1);
    manager->ChangeLanguage(LanguageType::German);  // ASan would see the destroyed label refreshed
    // A key missing from the new table must not blank the label or show the key, even after a
    // language change.
    EXPECT_EQ(Shown(missing), "before");
}

}  // namespace
