// The two-page tutorial on its real template: page 1, next, page 2, close with
// its callback once; the back key closes it only when asked to; reopened it
// starts at page 1; on the first stage it holds the ride until it closes.

#include <gtest/gtest.h>

#include "app/AndroidBackButtonManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "screens/TutorialUIController.h"
#include "support/RideFixture.h"
#include "support/ScreenInput.h"
#include "support/ScreensFixture.h"

namespace {

using screens_test::Click;
using screens_test::PressBack;
using screens_test::RunSeconds;

class TutorialTest : public screens_test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        tutorial = Screen<TutorialUIController>("Prefab/Screens/TutorialUI");
        // under the tutorial, the scene's own back handler
        AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
            VoidCallback::Named(this, "Base", [this] { ++baseRuns; }));
        RunSeconds(0.1f);
    }
    bool OnPage(int page) const {
        return tutorial->firstPhaseObj->activeInHierarchy() == (page == 1) &&
               tutorial->secondPhaseObj->activeInHierarchy() == (page == 2);
    }

    TutorialUIController* tutorial = nullptr;
    int closes = 0;
    int baseRuns = 0;
};

TEST_F(TutorialTest, KeptOutOfSightUntilOpenedThenTwoPagesAndCloseRunsTheCallbackOnce) {
    EXPECT_EQ(TutorialUIController::Instance(), tutorial);
    EXPECT_FALSE(tutorial->IsOpen());
    EXPECT_EQ(tutorial->transform()->localPosition.x, PanelController::parkedX);

    tutorial->SetOnUI(true, [this] { ++closes; });
    RunSeconds(0.3f);
    EXPECT_TRUE(tutorial->IsOpen());
    EXPECT_TRUE(OnPage(1));
    Click(tutorial->nextButton);
    EXPECT_TRUE(OnPage(2));
    const glm::vec2 close = screens_test::CentreOf(tutorial->closeButton);
    Click(tutorial->closeButton);
    screens_test::ClickAt(close);  // pressed again while it shrinks
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(BackHandlers(), 1u);
    RunSeconds(0.3f);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
    EXPECT_EQ(baseRuns, 0);

    // opened again (the settings' help button) it starts at page 1, without the old callback
    tutorial->SetOnUI(true, nullptr);
    RunSeconds(0.3f);
    EXPECT_TRUE(OnPage(1));
    PressBack();
    EXPECT_EQ(closes, 1);
    RunSeconds(0.3f);
    EXPECT_FALSE(tutorial->gameObject()->activeSelf());
}

TEST_F(TutorialTest, TheBackKeyClosesItOnlyWhenOpenedFromTheSettingsOrTheRide) {
    for (const bool isSetting : {true, false}) {
        SCOPED_TRACE(isSetting);
        closes = 0;
        tutorial->SetOnUI(isSetting, [this] { ++closes; });
        RunSeconds(0.3f);
        PressBack();
        RunSeconds(0.3f);
        EXPECT_EQ(tutorial->IsOpen(), !isSetting);
        EXPECT_EQ(closes, isSetting ? 1 : 0);
        EXPECT_EQ(BackHandlers(), isSetting ? 1u : 2u) << "left open, it stays on top";
        if (!isSetting) {
            PressBack();
            EXPECT_TRUE(tutorial->IsOpen());
            EXPECT_EQ(baseRuns, 0) << "the key never reaches what is under the tutorial";
            tutorial->CloseUI();
            RunSeconds(0.3f);
        }
    }
}

class TutorialRideTest : public ride_test::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        engine::Screen::SetSize(750, 1334);
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        RideFixture::TearDown();
        engine::EventSystem::Reset();
        engine::Screen::SetSize(450, 800);
    }
};

TEST_F(TutorialRideTest, OnTheFirstStageTheClockWaitsForTheTutorialAndRunsOnWhenItCloses) {
    Select(UserConfig::GameTheme::WheatField, UserConfig::GameDifficulty::Easy, 0);
    BuildRide(60.0f);
    RunSeconds(0.2f);
    ASSERT_TRUE(tutorial->IsOpen());
    // 0.1 s of the clock ran before the tutorial opened; none runs while it is open
    const float clock = session->remainGameTime;
    EXPECT_NEAR(clock, 60.0f - 0.1f, 2 * ride_test::kDt);
    RunSeconds(2.0f);
    Click(tutorial->nextButton);
    Click(tutorial->closeButton);
    EXPECT_FALSE(session->IsTutorialOpened());
    // the press closes it in the input phase; the clock counts that frame on
    EXPECT_FLOAT_EQ(session->remainGameTime, clock - ride_test::kDt);
}

}  // namespace
