// The consent at first start, through the real intro scene and its panels, and
// its withdrawal from the menu's privacy pages: which panel opens when, what
// each press does, and what "NewUser" holds afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "screens/consent/GDPRManager.h"
#include "screens/consent/GDPRUIController.h"
#include "screens/consent/SettingGDPRNoticeController.h"
#include "screens/consent/SettingGDPRPolicyController.h"
#include "screens/consent/TermsOfServiceUIController.h"
#include "support/ScreenInput.h"
#include "support/TempStore.h"
#include "support/WorldFixture.h"

using engine::PlayerPrefs;
using engine::SceneManager;
using screens_test::Click;
using screens_test::RunSeconds;

namespace {

// Checks the start-up decision and the country list as plain functions, then plays the same rules
// through the loaded scenes with frames, clicks and the back key. StartIntro writes the launch
// options, network state and preferences before it loads the intro, and the tests then advance
// time and look at the open panels, the active scene and the quit flag. The stored "NewUser" value
// links the steps: no key means no answer yet, "false" means consent and "true" means consent
// withdrawn. Tests that loop over cases clear the world and the preferences first, so one player's
// answer does not reach the next.
constexpr const char* kIntro = "Scenes/CiScene";
constexpr const char* kMenu = "Scenes/MenuScene";

TEST(ConsentDecisionTest, TheStartUpDecisionByPlayerLanguageCountryAndConnection) {
    struct Case {
        const char* name;
        // An absent value stands for a key that was never written, which is a different case from
        // any stored text.
        std::optional<std::string> newUser;
        // The rows below are filled by position: three inputs here, then the four expected
        // results.
        bool korean, eu, online;
        bool terms, gdpr, menu, store;
    };
    // A stored value other than "true" goes straight to the menu, whatever the language or
    // country. For the rest, Korean opens the terms, and an EU country with a connection opens the
    // notice. Without a connection an EU player gets no notice: "new, EU, offline" goes to the
    // menu and stores consent, where the online row does neither. Outside the EU, the connection
    // makes no difference to the Korean rows.
    const Case cases[] = {
        {"returning player", "false", false, true, true, false, false, true, false},
        {"returning Korean player in the EU", "false", true, true, true, false, false, true, false},
        {"any value but true is consent", "", false, true, true, false, false, true, false},
        {"new, EU, online", std::nullopt, false, true, true, false, true, false, false},
        {"new, EU, offline", std::nullopt, false, true, false, false, false, true, true},
        {"withdrawn, EU, online", "true", false, true, true, false, true, false, false},
        {"new, Korean, outside the EU", std::nullopt, true, false, true, true, false, false, false},
        {"new, Korean, outside the EU, offline", std::nullopt, true, false, false, true, false,
         false, false},
        {"new, Korean, EU, online", std::nullopt, true, true, true, true, true, false, false},
        {"new, Korean, EU, offline", std::nullopt, true, true, false, true, false, true, true},
        {"new, elsewhere", std::nullopt, false, false, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Presence and value are passed separately, so the decision can tell a missing key from a
        // stored one.
        const auto d = GDPRManager::Decide(c.newUser.has_value(), c.newUser.value_or(""), c.korean,
                                           c.eu, c.online);
        EXPECT_EQ(d.openTerms, c.terms);
        EXPECT_EQ(d.openGDPR, c.gdpr);
        EXPECT_EQ(d.goToMenu, c.menu);
        EXPECT_EQ(d.storeConsent, c.store);
    }
}

TEST(ConsentDecisionTest, TheEuListHasTheThirtyOneCodesInLowerCaseOnly) {
    int count = 0;
    // Goes through all 676 pairs of lower-case letters and adds 1 for each accepted one. The total
    // exposes an extra code as well as a missing one, which a sample of known codes could not.
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            count += GDPRManager::IsEUCountry(std::string{a, b});
        }
    }
    EXPECT_EQ(count, 31);
    for (const char* in : {"de", "gb", "no", "is", "li", "fr", "sk"}) {
        EXPECT_TRUE(GDPRManager::IsEUCountry(in)) << in;
    }
    // The match is exact: upper case and a trailing space are refused, and "uk" is not taken for
    // "gb".
    for (const char* out : {"", "DE", "us", "kr", "ch", "uk", "eu", "de "}) {
        EXPECT_FALSE(GDPRManager::IsEUCountry(out)) << out;
    }
}

class ConsentFlowTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and the screen and input state are adjusted on top of
        // it. TearDown likewise lets the base finish before it resets them.
        WorldFixture::SetUp();
        engine::Screen::SetSize(750, 1334);
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::EventSystem::Reset();
        // Screen size and environment variables belong to the whole process, so they would carry
        // over into later tests if left as they are.
        engine::Screen::SetSize(450, 800);
        unsetenv("VONDREL_NETWORK");
    }

    /// The intro scene for a player of this country, connection, language and consent.
    void StartIntro(const std::string& country, bool online, bool korean,
                    std::optional<std::string> newUser) {
        engine::LaunchOptions options{.headless = true};
        // Points the application at this test's own temporary directory, so that it does not work
        // on a player's real data.
        options.dataDir = store.dir();
        options.country = country;
        // Set for whatever country is passed, including the case with no network country, so the
        // value counts as chosen by the test.
        options.countryGiven = true;
        engine::Application::SetOptionsForTest(options);
        setenv("VONDREL_NETWORK", online ? "online" : "offline", 1);
        PlayerPrefs::SetInt("LocalizationIndex", korean ? 1 : 0);
        // With no value the key is left alone rather than removed. The withdrawal test relies on
        // this to carry its stored "true" into a second start.
        if (newUser) {
            PlayerPrefs::SetString("NewUser", *newUser);
        }
        // A failed load ends only this helper, because ASSERT returns from the function it stands
        // in. That is also why the helper returns void.
        ASSERT_TRUE(SceneManager::LoadSceneNow(kIntro));
    }

    /// Seconds (in frames of 1/64 s) until the scene is name, or −1 within limit.
    static float SecondsUntilScene(const std::string& name, float limit = 6.0f) {
        // The scene is checked after each frame, so a change during the first frame gives 1/64 s.
        // The default limit of 6 s allows 384 frames.
        for (int i = 1; i <= static_cast<int>(limit * 64); ++i) {
            screens_test::Frame();
            if (SceneManager::activeSceneName() == name) {
                return static_cast<float>(i) / 64.0f;
            }
        }
        return -1.0f;
    }
    static bool GdprOpen() {
        // A controller that does not exist counts as closed, so this can be asked at any moment,
        // even after the intro has given way to the menu.
        return GDPRUIController::Instance() != nullptr && GDPRUIController::Instance()->IsOpen();
    }
    static bool TermsOpen() {
        return TermsOfServiceUIController::Instance() != nullptr &&
               TermsOfServiceUIController::Instance()->IsOpen();
    }
    static std::optional<std::string> NewUser() {
        // Keeps a missing key apart from a stored value, so tests can check that nothing was
        // written at all.
        if (!PlayerPrefs::HasKey("NewUser")) {
            return std::nullopt;
        }
        return PlayerPrefs::GetString("NewUser");
    }

    // Supplies the data directory for StartIntro and lets a test search what was logged. As a
    // member it lives until after TearDown has run.
    testing_support::TempStore store;
};

TEST_F(ConsentFlowTest, PlayersWithoutAPanelReachTheMenuAfterTwoAndOneSeconds) {
    struct Case {
        const char* name;
        const char* country;
        bool online;
        std::optional<std::string> newUser;
    };
    const Case cases[] = {
        {"returning player in de", "de", true, "false"},
        {"new player in de, offline", "de", false, std::nullopt},
        {"new player in us", "us", true, std::nullopt},
        {"new player with no network country", "", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // Without this, the "false" left by one case would turn the new player of the next into a
        // returning one.
        PlayerPrefs::DeleteAll();
        StartIntro(c.country, c.online, false, c.newUser);
        bool panel = false;
        float seconds = -1.0f;
        // Steps by hand instead of calling SecondsUntilScene, because a panel that opened for even
        // a single frame has to be noticed. The loop stops at the menu or after 320 frames.
        for (int i = 1; i <= 5 * 64 && seconds < 0.0f; ++i) {
            screens_test::Frame();
            panel = panel || GdprOpen() || TermsOpen();
            if (SceneManager::activeSceneName() == kMenu) {
                seconds = static_cast<float>(i) / 64.0f;
            }
        }
        EXPECT_FALSE(panel);
        // Two seconds in the intro and one more to the menu, with a tolerance of two and a half
        // frames, about 0.04 s.
        EXPECT_NEAR(seconds, 3.0f, 2.5f / 64.0f);
        // Returning players keep their "false", and new ones get it stored without being asked.
        EXPECT_EQ(NewUser(), "false");
    }
}

TEST_F(ConsentFlowTest, AnEuPlayerOnlineAgreesOnTheNoticeAndReachesTheMenuASecondLater) {
    StartIntro("de", true, false, std::nullopt);
    // Together with the 0.1 s step below, this brackets the opening: still closed at 1.95 s, open
    // at 2.05 s.
    RunSeconds(1.95f);
    EXPECT_TRUE(store.Logged("NewUser : "));
    EXPECT_FALSE(GdprOpen());
    RunSeconds(0.1f);
    ASSERT_TRUE(GdprOpen()) << "2 s after the intro starts";
    EXPECT_FALSE(TermsOpen());
    RunSeconds(0.3f);
    EXPECT_EQ(NewUser(), std::nullopt) << "nothing is stored before the answer";
    Click(GDPRUIController::Instance()->agreeButton);
    EXPECT_EQ(NewUser(), "false");
    // Timed from the click, not from the start of the intro, with three frames of tolerance.
    EXPECT_NEAR(SecondsUntilScene(kMenu), 1.0f, 3.0f / 64.0f);
    EXPECT_FALSE(engine::Application::isQuitting());
}

TEST_F(ConsentFlowTest, AKoreanPlayerNeedsBothBoxesAndAnUntickedBoxCountsAgainst) {
    StartIntro("kr", true, true, std::nullopt);
    RunSeconds(2.1f);
    TermsOfServiceUIController* terms = TermsOfServiceUIController::Instance();
    ASSERT_TRUE(TermsOpen());
    // "kr" is not on the EU list, so the terms are the only panel.
    EXPECT_FALSE(GdprOpen());
    RunSeconds(0.3f);
    Click(terms->privacyButton);
    EXPECT_TRUE(terms->privacyCheck->activeSelf());
    EXPECT_TRUE(TermsOpen()) << "one box does nothing";
    // The presses run privacy on, privacy off, terms on, privacy on. A panel that only counted
    // presses would close at the second or third, so this order proves that both boxes have to be
    // ticked at the same time.
    Click(terms->privacyButton);
    EXPECT_FALSE(terms->privacyCheck->activeSelf()) << "unticking hides the mark";
    Click(terms->termsButton);
    EXPECT_TRUE(terms->termsCheck->activeSelf());
    EXPECT_TRUE(TermsOpen()) << "the first box was unticked again";
    EXPECT_EQ(NewUser(), std::nullopt);
    Click(terms->privacyButton);
    EXPECT_FALSE(TermsOpen());
    // For this player the terms are the last open question, so ticking the second box stores
    // consent at once.
    EXPECT_EQ(NewUser(), "false");
    EXPECT_GT(SecondsUntilScene(kMenu), 0.0f);
}

TEST_F(ConsentFlowTest, AKoreanPlayerInFranceCompletesTheTermsThenTheNotice) {
    StartIntro("fr", true, true, std::nullopt);
    RunSeconds(2.1f);
    ASSERT_TRUE(TermsOpen());
    // Both panels are open from the start, so the notice does not wait for the terms to be
    // answered.
    ASSERT_TRUE(GdprOpen());
    RunSeconds(0.3f);
    TermsOfServiceUIController* terms = TermsOfServiceUIController::Instance();
    Click(terms->privacyButton);
    Click(terms->termsButton);
    EXPECT_FALSE(TermsOpen());
    EXPECT_TRUE(GdprOpen()) << "the notice was under the terms";
    // The exact comparison works because -1 is returned as a fixed marker, not computed. The 2 s
    // limit is longer than the one second that leads to the menu after an agreement.
    EXPECT_EQ(SecondsUntilScene(kMenu, 2.0f), -1.0f) << "the terms alone do not leave the intro";
    EXPECT_EQ(NewUser(), std::nullopt);
    // Consent is stored only with this second answer. The accepted terms alone left the key
    // absent.
    Click(GDPRUIController::Instance()->agreeButton);
    EXPECT_EQ(NewUser(), "false");
    EXPECT_GT(SecondsUntilScene(kMenu), 0.0f);
}

TEST_F(ConsentFlowTest, DecliningEitherPanelQuitsAndStoresNothing) {
    struct Case {
        const char* name;
        const char* country;
        bool korean;
        int way;  // 0 back key, 1 the notice's close button
    };
    const Case cases[] = {{"back key on the notice", "de", false, 0},
                          {"close button of the notice", "de", false, 1},
                          {"back key on the terms", "kr", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        PlayerPrefs::DeleteAll();
        StartIntro(c.country, true, c.korean, std::nullopt);
        RunSeconds(2.4f);
        ASSERT_TRUE(c.korean ? TermsOpen() : GdprOpen());
        // Confirms that no quit is pending from the case before, so the flag checked below can
        // only come from this press.
        ASSERT_FALSE(engine::Application::isQuitting());
        if (c.way == 0) {
            screens_test::PressBack();
        } else {
            Click(GDPRUIController::Instance()->closeButton);
        }
        EXPECT_TRUE(engine::Application::isQuitting());
        // With nothing stored, the player still counts as new and would be asked again at the next
        // start.
        EXPECT_EQ(NewUser(), std::nullopt);
    }
}

TEST_F(ConsentFlowTest, WithdrawingInTheMenuQuitsATenthLaterAndTheNoticeShowsAtTheNextStart) {
    // Starts as a player who has already agreed, so the intro passes to the menu without a panel.
    StartIntro("de", true, false, "false");
    ASSERT_GT(SecondsUntilScene(kMenu), 0.0f);
    // Taken only once the menu is active, since the pages are looked up there.
    SettingGDPRPolicyController* policy = SettingGDPRPolicyController::Instance();
    SettingGDPRNoticeController* notice = SettingGDPRNoticeController::Instance();
    ASSERT_NE(policy, nullptr);
    ASSERT_NE(notice, nullptr);
    RunSeconds(0.3f);
    EXPECT_FALSE(policy->IsOpen()) << "the pages start closed";
    policy->SetOnPopUI();
    RunSeconds(0.3f);
    ASSERT_TRUE(policy->IsOpen());
    Click(policy->disagreeButton);
    RunSeconds(0.3f);
    ASSERT_TRUE(notice->IsOpen());
    // The notice lies over the policy page, so one press must close the notice and leave the
    // policy open. The second disagree below then opens the notice again.
    screens_test::PressBack();
    RunSeconds(0.3f);
    EXPECT_FALSE(notice->IsOpen()) << "the back key closes the top page";
    EXPECT_TRUE(policy->IsOpen());
    Click(policy->disagreeButton);
    RunSeconds(0.3f);
    Click(notice->yesButton);
    // The withdrawal is stored at the click, before the delayed quit, so it is already in place
    // when the application ends.
    EXPECT_EQ(NewUser(), "true");
    EXPECT_FALSE(engine::Application::isQuitting());
    // Eight frames of 1/64 s, just past the delay of 0.1 s.
    RunSeconds(0.125f);
    EXPECT_TRUE(engine::Application::isQuitting()) << "0.1 s after yes";

    // the next start
    ResetAll();
    // The preferences are not cleared here, unlike in the looped tests, and passing no value
    // leaves the stored "true" in place. The intro therefore sees a withdrawn player in an EU
    // country with a connection, who gets the notice again.
    StartIntro("de", true, false, std::nullopt);
    RunSeconds(2.1f);
    EXPECT_TRUE(GdprOpen());
}

}  // namespace
