// Language choice on first start and after, table loading, fonts and the
// refreshers that run after a change, against the real tables.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include "app/LocalizationParsingManager.h"
#include "app/SimplePlugIn.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "support/WorldFixture.h"

using engine::PlayerPrefs;

namespace {

// Opens empty preferences for each test but creates no manager, because the device language has to
// be set before the manager exists.
class LocalizationTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Debug::SetQuiet(true);
        // Copied into a string, because a later setenv may invalidate the pointer from getenv. An
        // unset LANG must become "", since a std::string cannot be built from null.
        savedLang = std::getenv("LANG") != nullptr ? std::getenv("LANG") : "";
        dir =
            std::filesystem::temp_directory_path() / ("vondrel-l10n-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        PlayerPrefs::Open(dir);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        setenv("LANG", savedLang.c_str(), 1);
        engine::Debug::SetQuiet(false);
    }
    // LANGUAGE and LC_ALL usually outrank LANG, so they are removed, or the machine running the
    // tests could decide the language. The environment comes first because the manager settles its
    // language while it is being added: the tests check it without running a frame.
    LocalizationParsingManager* StartWithDevice(const char* lang) {
        setenv("LANG", lang, 1);
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        return engine::GameObject::Create("Localization")
            ->AddComponent<LocalizationParsingManager>();
    }
    std::string savedLang;
    std::filesystem::path dir;
};

TEST_F(LocalizationTest, AKoreanDeviceStartsInKoreanAndStoresTheChoice) {
    auto* m = StartWithDevice("ko_KR.UTF-8");
    EXPECT_EQ(m->GetCurrentSystemLanguage(), LanguageType::Korean);
    EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex", -1), 1);
    EXPECT_EQ(m->currentFontPath(), "Font/BMDOHYEON_ttf");
    EXPECT_EQ(m->LocalizationText("Button_Yes").value_or(""), "예");
}

TEST_F(LocalizationTest, DevicesOutsideTheTableStartInEnglish) {
    // "zh" names neither a script nor a region, so nothing tells which Chinese table would fit and
    // English is used.
    for (const char* lang : {"zh.UTF-8", "pl_PL.UTF-8"}) {
        // Without this, the English stored in the first pass would win over the second device
        // language, and that pass would prove nothing.
        PlayerPrefs::DeleteAll();
        auto* m = StartWithDevice(lang);
        EXPECT_EQ(m->GetCurrentSystemLanguage(), LanguageType::English) << lang;
        // English is index 0, so the default of -1 is what tells a stored English from no stored
        // choice at all.
        EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex", -1), 0) << lang;
        EXPECT_EQ(m->LocalizationText("Button_Yes").value_or(""), "Yes");
        // The old manager has to be gone before the next pass, since a second one destroys itself
        // while the first is alive.
        engine::GameObject::Destroy(m->gameObject());
        RunFrames(1);
    }
}

TEST_F(LocalizationTest, ADesktopTaiwaneseLocaleImpliesTraditionalChinese) {
    // desktop locales never name the script; the region stands in for it
    auto* m = StartWithDevice("zh_TW.UTF-8");
    EXPECT_EQ(m->GetCurrentSystemLanguage(), LanguageType::Chiness_Traditional);
}

TEST_F(LocalizationTest, TheStoredChoiceWinsOverTheDevice) {
    // Stored before the manager is created, because the choice is read at that point and would be
    // missed later.
    PlayerPrefs::SetInt("LocalizationIndex", static_cast<int>(LanguageType::Thai));
    auto* m = StartWithDevice("ko_KR.UTF-8");
    EXPECT_EQ(m->GetCurrentSystemLanguage(), LanguageType::Thai);
    EXPECT_EQ(m->currentFontPath(), "Font/NotoSansThai-Bold");
}

TEST_F(LocalizationTest, ChangingTheLanguageStoresItReloadsAndRunsEveryRefresherInOrder) {
    auto* m = StartWithDevice("en_US.UTF-8");
    std::vector<std::string> seen;
    // Both labels write to one shared list, so it records the order of the calls as well as their
    // number.
    struct Label {
        std::vector<std::string>* seen;
        std::string name;
        void Refresh() { seen->push_back(name); }
    } a{&seen, "a"}, b{&seen, "b"};
    m->AddOnChange(VoidCallback::Of(&a, &Label::Refresh));
    m->AddOnChange(VoidCallback::Of(&b, &Label::Refresh));
    m->AddOnChange(VoidCallback::Of(&a, &Label::Refresh));
    // The list was a, b, a. Dropping the last equal entry leaves a, b; dropping the first would
    // leave b, a, and dropping both would leave only b.
    m->DeleteOnChange(VoidCallback::Of(&a, &Label::Refresh));  // the last one equal
    m->ChangeLanguage(LanguageType::German);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    // Written as a number to pin what is saved. If the enum were reordered, choices already stored
    // by players would mean another language.
    EXPECT_EQ(PlayerPrefs::GetInt("LocalizationIndex"), 5);
    EXPECT_EQ(m->LocalizationText("Button_Yes").value_or(""), "Ja");
    EXPECT_FALSE(m->LocalizationText("No_Such_Key").has_value());
}

TEST_F(LocalizationTest, EveryLanguageLoadsItsTableAndFont) {
    auto* m = StartWithDevice("en_US.UTF-8");
    const std::pair<LanguageType, const char*> fonts[] = {
        {LanguageType::Italian, "Font/NotoSansDisplay-Bold"},
        {LanguageType::Indonesian, "Font/NotoSansDisplay-Bold"},
        {LanguageType::Hindi, "Font/NotoSansDevanagari-Bold"},
        {LanguageType::Russian, "Font/Russo_One"},
        {LanguageType::Japaness, "Font/NotoSansDisplay-Bold"},
        {LanguageType::Turkish, "Font/Russo_One"},
    };
    for (const auto& [language, font] : fonts) {
        m->ChangeLanguage(language);
        EXPECT_EQ(m->currentFontPath(), font);
    }
    // The cast relies on LanguageType running from 0 to kLanguageCount - 1 without gaps. A
    // language added without a table that has this key fails here, and the message gives its
    // index.
    for (int i = 0; i < kLanguageCount; ++i) {
        m->ChangeLanguage(static_cast<LanguageType>(i));
        EXPECT_TRUE(m->LocalizationText("Popup_Quit").has_value()) << "language " << i;
    }
}

TEST_F(LocalizationTest, ASecondManagerDestroysItself) {
    auto* first = StartWithDevice("en_US.UTF-8");
    engine::GameObject* second = engine::GameObject::Create("Again");
    // Taken while the object surely exists. After the frame below the pointer may dangle, so only
    // the id can still be asked about.
    const auto secondId = second->id();
    second->AddComponent<LocalizationParsingManager>();
    RunFrames(1);
    EXPECT_EQ(LocalizationParsingManager::Instance(), first);
    EXPECT_FALSE(engine::GameObject::IsAlive(secondId));
}

TEST(SimplePlugInTest, LanguageCodesFollowTheLocaleRule) {
    // A script after "#" is kept and the region dropped: "zh_CN_#Hans" gives "zh-Hans". Without a
    // script only the language is left, so "zh_CN" gives plain "zh".
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN_#Hans", "zh-Hans"},
        {"zh_TW_#Hant", "zh-Hant"},
        {"zh_CN", "zh"},
        {"pt_BR", "pt"},
        {"ko_KR", "ko"},
        {"en", "en"},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(SimplePlugIn::IsoLanguageFromLocale(locale), code) << locale;
    }
}

}  // namespace
