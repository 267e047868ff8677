// The shared dialog and the standard questions, on the real template: one and
// two button forms, the back key and the close cross closing without a
// callback, a press while closing doing nothing, the more-games button on the
// quit question only, and every placeholder replaced in every language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menu/ShopUIController.h"
#include "screens/PopupFunctionController.h"
#include "screens/PopupUIController.h"
#include "services/MoreGamesUIController.h"
#include "support/ScreenInput.h"
#include "support/ScreensFixture.h"
#include "support/TempStore.h"

namespace {

using screens_test::Click;
using screens_test::PressBack;
using screens_test::RunSeconds;

// Checks the one shared dialog by filling it, directly through SetOnUI and SetNegativeButton or
// through the static questions of PopupFunctionController, and then reading its widgets. Presses
// go through Click and PressBack at the place where a player would make them. The dialog opens and
// closes over several frames, so the tests let about 0.3 s pass before they judge a settled state.
// okRuns and cancelRuns count the callbacks, and BackHandlers shows whether the dialog has
// registered and removed its back handler.
class PopupTest : public screens_test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        popup = Screen<PopupUIController>("Prefab/Screens/PopupUI");
        // The static questions reach the dialog through Instance, so it must be this one. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_EQ(PopupUIController::Instance(), popup);
        RunSeconds(0.5f);  // it hides itself when first enabled
    }

    // Looks at the whole chain of parents, so a button counts as hidden when the dialog itself is
    // closed.
    bool Shown(const engine::Button* button) const {
        return button->gameObject()->activeInHierarchy();
    }
    glm::vec2 OkPosition() const {
        return popup->okButton->GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    std::string OkLabel() const { return PopupUIController::ButtonLabel(popup->okButton)->text; }
    std::string CancelLabel() const {
        return PopupUIController::ButtonLabel(popup->cancelButton)->text;
    }

    PopupUIController* popup = nullptr;
    int okRuns = 0;
    int cancelRuns = 0;
};

TEST_F(PopupTest, StartsHiddenAndParkedWithEveryWidgetWired) {
    // The casts to void pointers let widgets of different types share one list.
    for (const void* widget :
         {static_cast<const void*>(popup->titleText), static_cast<const void*>(popup->scriptText),
          static_cast<const void*>(popup->okButton), static_cast<const void*>(popup->cancelButton),
          static_cast<const void*>(popup->closeButton),
          static_cast<const void*>(popup->moreGamesButton),
          static_cast<const void*>(popup->singleButtonAnchor)}) {
        EXPECT_NE(widget, nullptr);
    }
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->transform()->localPosition.x, PanelController::parkedX);
    // If the two places were equal, the position check in the next test could not tell the
    // one-button form from the two-button form.
    EXPECT_NE(popup->okButtonPos, popup->singleButtonPos);
}

TEST_F(PopupTest, OneButtonFormAloneAtTheSingleButtonPlaceAndTwoButtonsAtTheirOwn) {
    struct Case {
        bool negative;
    };
    // One button, two, then one again, with no close in between: the third round shows that the
    // negative button and the moved positive button do not linger.
    for (const Case c : {Case{false}, Case{true}, Case{false}}) {
        SCOPED_TRACE(c.negative);
        popup->SetOnUI("Title", "Body", "Yes", [this] { ++okRuns; });
        if (c.negative) {
            popup->SetNegativeButton("No", [this] { ++cancelRuns; });
        }
        RunSeconds(0.3f);
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(popup->titleText->text, "Title");
        EXPECT_EQ(popup->scriptText->text, "Body");
        EXPECT_EQ(OkLabel(), "Yes");
        EXPECT_EQ(OkPosition(), c.negative ? popup->okButtonPos : popup->singleButtonPos);
        EXPECT_EQ(Shown(popup->cancelButton), c.negative);
        EXPECT_TRUE(Shown(popup->closeButton));
        EXPECT_FALSE(Shown(popup->moreGamesButton));
        if (c.negative) {
            EXPECT_EQ(CancelLabel(), "No");
        }
    }
    // the positive button is where the player presses it
    Click(popup->okButton);
    // Three forms were filled with the same counting action, yet one press adds only 1, so the
    // actions of replaced forms are gone.
    EXPECT_EQ(okRuns, 1);
    EXPECT_EQ(cancelRuns, 0) << "the one-button form never runs an old negative action";
}

TEST_F(PopupTest, TheBackKeyAndTheCloseCrossCloseWithoutACallback) {
    // A handler underneath the dialog's own: the count is 2 while the dialog is open and must drop
    // back to 1 once it has closed.
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Named(this, "Base", [] {}));
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey);
        // SetOnUI returns the dialog, so the negative button can be chained to it.
        popup->SetOnUI("T", "B", "Yes", [this] { ++okRuns; })->SetNegativeButton("No", [this] {
            ++cancelRuns;
        });
        RunSeconds(0.3f);
        EXPECT_EQ(BackHandlers(), 2u);
        if (byBackKey) {
            PressBack();
        } else {
            Click(popup->closeButton);
        }
        RunSeconds(0.3f);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        // Closing by the cross must remove the handler as well as closing by the key; one left
        // behind would take the next back press.
        EXPECT_EQ(BackHandlers(), 1u);
    }
    EXPECT_EQ(okRuns, 0);
    EXPECT_EQ(cancelRuns, 0);
}

TEST_F(PopupTest, EachButtonRunsItsActionOnceEvenWhenPressedAgainWhileClosing) {
    engine::Time::SetTimeScale(0.0f);  // as over a frozen ride
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // Cleared in each round, so that the counts below belong to this round's button alone.
        okRuns = cancelRuns = 0;
        popup->SetOnUI("T", "B", "Yes", [this] { ++okRuns; })->SetNegativeButton("No", [this] {
            ++cancelRuns;
        });
        RunSeconds(0.3f);
        engine::Button* button = ok ? popup->okButton : popup->cancelButton;
        // Taken before the first press, because the button shrinks with the dialog; the second
        // press goes to the place, not to the button.
        const glm::vec2 at = screens_test::CentreOf(button);
        Click(button);
        screens_test::ClickAt(at);  // the dialog is still shrinking
        RunSeconds(0.3f);
        EXPECT_EQ(okRuns, ok ? 1 : 0);
        EXPECT_EQ(cancelRuns, ok ? 0 : 1);
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
}

TEST_F(PopupTest, ACallbackThatAsksTheNextQuestionKeepsTheDialogOpen) {
    // The positive action fills the same dialog again while the press on it is still being
    // handled, so the close belonging to that press must not win over the new question.
    popup->SetOnUI("First", "B", "Next",
                   [this] { popup->SetOnUI("Second", "B2", "OK", [this] { ++okRuns; }); });
    RunSeconds(0.3f);
    Click(popup->okButton);
    // Longer than the closing animation, so a close that was not called off would have hidden the
    // dialog by now.
    RunSeconds(0.5f);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->titleText->text, "Second");
    EXPECT_EQ(popup->canvasGroup()->alpha, 1.0f);
    EXPECT_EQ(popup->popupTransform()->localScale.x, 1.0f);
    EXPECT_EQ(BackHandlers(), 1u) << "one back handler for the one dialog";
    Click(popup->okButton);
    EXPECT_EQ(okRuns, 1);
}

TEST_F(PopupTest, TheStandardQuestionsFillTheDialogAndOnlyTheQuitOneOffersMoreGames) {
    struct Case {
        const char* name;
        // A plain function pointer rather than std::function, so that an entry can be compared
        // with ExitGameUI below; the lambda in the table converts because it captures nothing.
        void (*open)();
        const char* title;
        // Null means the body is not compared: the unlock body has names filled in, and the
        // language test further down checks it.
        const char* body;
        const char* ok;
        const char* cancel;  // nullptr: one button
        bool closeCross;
    };
    // The quit question comes a second time after the cash and rating questions, which shows that
    // the close cross and the more-games button return after being hidden.
    const std::vector<Case> cases = {
        {"quit", &PopupFunctionController::ExitGameUI, "Popup_Quit", "Popup_Quit_Text",
         "Button_Yes", "Button_No", true},
        {"no advert", &PopupFunctionController::NotAdsUI, "Popup_Noad", "Popup_Noad_Text",
         "Button_Ok", nullptr, true},
        {"cash", &PopupFunctionController::OpenCashLackUI, "Popup_Cash_Title", "Popup_Cash_Info",
         "Button_Yes", "Button_No", false},
        {"rating", &PopupFunctionController::OpenReviewUI, "Popup_Rating", "Popup_Rating_Text",
         "Button_Ok", "Button_No", true},
        {"quit again", &PopupFunctionController::ExitGameUI, "Popup_Quit", "Popup_Quit_Text",
         "Button_Yes", "Button_No", true},
        {"unlock", [] { PopupFunctionController::StageUnlockUI("Jungle", "Hard", nullptr); },
         "Level_Unlock_Title", nullptr, "Button_Get", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        RunSeconds(0.3f);
        // The table holds keys; L gives their text in the current language, so the comparison does
        // not depend on which language that is.
        EXPECT_EQ(popup->titleText->text, L(c.title));
        if (c.body != nullptr) {
            EXPECT_EQ(popup->scriptText->text, L(c.body));
        }
        EXPECT_EQ(OkLabel(), L(c.ok));
        EXPECT_EQ(Shown(popup->cancelButton), c.cancel != nullptr);
        if (c.cancel != nullptr) {
            EXPECT_EQ(CancelLabel(), L(c.cancel));
        }
        EXPECT_EQ(Shown(popup->closeButton), c.closeCross);
        EXPECT_EQ(Shown(popup->moreGamesButton), c.open == &PopupFunctionController::ExitGameUI);
        // Closed without an answer, so each question opens from a hidden dialog and none of the
        // real actions run.
        popup->CloseUI();
        RunSeconds(0.3f);
    }
}

TEST_F(PopupTest, TheMoreGamesButtonOpensThePageOverTheQuitQuestion) {
    testing_support::TempStore store;  // its log; no content server is set
    engine::GameObject::Create("MoreGames")->AddComponent<MoreGamesUIController>();
    PopupFunctionController::ExitGameUI();
    RunSeconds(0.3f);
    // Checked before the press as well, so that the log line found afterwards can only come from
    // the press.
    ASSERT_FALSE(store.Logged("the more-games page is unavailable for this run"));
    Click(popup->moreGamesButton);
    EXPECT_TRUE(store.Logged("the more-games page is unavailable for this run"))
        << "the press reached the page, which has no list to show";
    // The press on this button leaves the quit question open, unlike a press on the positive or
    // the negative button.
    EXPECT_TRUE(popup->IsOpen());
}

TEST_F(PopupTest, WithNothingOpenTheMenusBackKeyAsksWhetherToQuit) {
    // Registers a single handler at the bottom, the one that runs when no dialog or screen has put
    // its own above it.
    PopupFunctionController::Initialize();
    EXPECT_EQ(BackHandlers(), 1u);
    PressBack();
    RunSeconds(0.3f);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->titleText->text, L("Popup_Quit"));
    // The second press meets the open question and closes it; it does not ask again, and the
    // bottom handler is kept for the next time.
    PressBack();
    RunSeconds(0.3f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(BackHandlers(), 1u) << "the quit question stays at the bottom";
}

TEST_F(PopupTest, PlaceholdersAreReplacedEverywhereInOnePass) {
    // Each value contains the other's mark. In one pass * becomes "A@" and @ becomes "B*"; two
    // replacements in a row would also hit the @ just inserted and give "AB*".
    EXPECT_EQ(PopupFunctionController::ReplacePlaceholders("* and * (@, @)", "A@", "B*"),
              "A@ and A@ (B*, B*)");
    EXPECT_EQ(PopupFunctionController::ReplacePlaceholders("none", "x", "y"), "none");
}

TEST_F(PopupTest, EveryLanguageGetsTheUnlockAndCloudBodiesWithNoMarkLeft) {
    LocalizationParsingManager* l10n = LocalizationParsingManager::Instance();
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        l10n->ChangeLanguage(static_cast<LanguageType>(language));
        // The names contain neither mark, so a * or @ found in the finished body can only come
        // from the translated text.
        PopupFunctionController::StageUnlockUI("Snowfield", "Hard", nullptr);
        const std::string unlock = popup->scriptText->text;
        EXPECT_NE(unlock.find("Snowfield"), std::string::npos) << unlock;
        EXPECT_NE(unlock.find("Hard"), std::string::npos) << unlock;
        EXPECT_EQ(unlock.find_first_of("*@"), std::string::npos) << unlock;
        // Checked after each change of language, because the title must switch its font along with
        // its text.
        EXPECT_EQ(popup->titleText->font, l10n->GetCurrentFont()) << "the language's font";

        PopupFunctionController::DataSaveUI("2024/05/06 07:08:09", nullptr);
        const std::string save = popup->scriptText->text;
        std::string saveName = L("Save_Title");
        // The title may carry a * of its own, which would reach the body with the name and look
        // like a mark left unreplaced.
        std::erase(saveName, '*');
        // The name takes the place of * and the time that of @ in the first text, and the second
        // text follows unchanged.
        EXPECT_EQ(save, PopupFunctionController::ReplacePlaceholders(
                            L("Popup_Save_Text1"), saveName, "2024/05/06 07:08:09") +
                            L("Popup_Save_Text2"));
        EXPECT_NE(save.find("2024/05/06 07:08:09"), std::string::npos) << save;
        EXPECT_EQ(save.find_first_of("*@"), std::string::npos) << save;

        PopupFunctionController::DataLoadUI("2024/05/06 07:08:09", nullptr);
        // The load question is checked only for leftover marks and its title, not against a fully
        // assembled body.
        EXPECT_EQ(popup->scriptText->text.find_first_of("*@"), std::string::npos);
        EXPECT_EQ(popup->titleText->text, L("Popup_Load"));
    }
}

TEST_F(PopupTest, TheCashQuestionsYesOpensTheShopAtItsCashPacks) {
    ShopUIController* shop = Screen<ShopUIController>("Prefab/Screens/ShopUI");
    RunSeconds(0.5f);
    ASSERT_FALSE(shop->gameObject()->activeSelf());
    // Scrolled away beforehand, so that the 0 read after the press proves the shop went back to
    // its cash packs and was not there already.
    shop->itemScrollContent->anchoredPosition = {0.0f, 300.0f};
    PopupFunctionController::OpenCashLackUI();
    RunSeconds(0.3f);
    Click(popup->okButton);
    RunSeconds(0.3f);
    EXPECT_TRUE(shop->IsOpen());
    // The press has to close the question as well as open the shop, or the dialog would stay over
    // it.
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(shop->itemScrollContent->anchoredPosition, glm::vec2(0.0f));
    // the back key closes the shop
    PressBack();
    RunSeconds(0.3f);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

TEST_F(PopupTest, TheStoreAddressesAreOnesTheBrowserWillOpen) {
    // The platform is passed by name, so one host can check the addresses for all three.
    for (const char* platform : {"android", "ios", "desktop"}) {
        SCOPED_TRACE(platform);
        EXPECT_NE(engine::Device::BrowserAddress(PopupFunctionController::ReviewAddress(platform)),
                  "");
    }
}

}  // namespace
