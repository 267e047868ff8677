// The pause screen over a ride: it freezes the ride and reveals the stars won
// one by one in real time, resumes, restarts with the music playing, keeps the
// music and sound switches, never opens over the offers or the result, and a
// second opening still closes with one back key.

#include <gtest/gtest.h>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/SceneLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/RideFixture.h"
#include "support/ScreenInput.h"

namespace {

using screens_test::Click;
using screens_test::PressBack;
using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

class PauseTest : public ride_test::RideFixture {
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
    void StartRide() {
        BuildRide();
        RunSeconds(1.0f);
    }
    static engine::AudioSource* RideMusic() {
        return AudioManager::GetSharedInstance()->bgmSources().at(1);
    }
    std::vector<bool> StarsShown() const {
        std::vector<bool> shown;
        for (const engine::Image* star : pause->starImage) {
            shown.push_back(star->gameObject()->activeInHierarchy());
        }
        return shown;
    }
    float CursorX() const {
        return pause->progressCursorImage->rectTransform()->anchoredPosition.x;
    }
    static size_t BackHandlers() { return AndroidBackButtonManager::GetSharedInstance()->count(); }
};

TEST_F(PauseTest, TheTemplateWiresEveryWidgetAndStartsHiddenWithoutTouchingTheRide) {
    StartRide();
    ASSERT_EQ(pause->starImage.size(), 3u);
    for (const void* widget :
         {static_cast<const void*>(pause->panel),
          static_cast<const void*>(pause->progressCursorImage),
          static_cast<const void*>(pause->resumeButton),
          static_cast<const void*>(pause->restartButton),
          static_cast<const void*>(pause->goToMainButton),
          static_cast<const void*>(pause->bgmButton), static_cast<const void*>(pause->bgmOnImage),
          static_cast<const void*>(pause->bgmOffImage), static_cast<const void*>(pause->sfxButton),
          static_cast<const void*>(pause->sfxOnImage), static_cast<const void*>(pause->sfxOffImage),
          static_cast<const void*>(pause->starImage[0]),
          static_cast<const void*>(pause->starImage[2])}) {
        EXPECT_NE(widget, nullptr);
    }
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_EQ(pause->transform()->localPosition.x, PauseUIController::parkedX);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(RideMusic()->pitch, 1.0f);
}

TEST_F(PauseTest, OpeningFreezesTheRideAndRevealsTheStarsWonOneByOneInRealTime) {
    Profile().GetStageInfo(Theme::WheatField, Difficulty::Easy).stageStar[3] = {true, false, true};
    StartRide();
    PressBack();
    ASSERT_TRUE(pause->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(RideMusic()->pitch, 0.0f) << "the music is held";
    const float clock = session->remainGameTime;
    const float progress = session->CurrentProgress();
    ASSERT_GT(progress, 0.0f);

    // the panel pops in over 0.15 s, the first star 0.3 s after the opening, then every 0.3 s
    RunSeconds(0.25f);
    EXPECT_EQ(pause->panel->transform()->localScale.x, 1.0f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{false, false, false}));
    RunSeconds(0.1f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, false, false}));
    RunSeconds(0.3f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, false}));
    EXPECT_FLOAT_EQ(CursorX(), PauseUIController::CursorX(0.0f)) << "the cursor waits";
    // then 0.3 s more and 0.1 s, and the cursor slides over 0.5 s to the progress
    RunSeconds(1.0f);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(pause->starImage[1]->transform()->localScale.x, 1.0f) << "the pulse ends at 1";
    // (the session read the rider once more in the frame the key opened the screen)
    EXPECT_NEAR(CursorX(), PauseUIController::CursorX(progress), 0.5f);
    EXPECT_FLOAT_EQ(session->remainGameTime, clock) << "the clock stood still";
}

TEST_F(PauseTest, ResumeDuringTheRevealGivesTheRideBackAndHidesTheScreen) {
    StartRide();
    PressBack();
    ASSERT_EQ(BackHandlers(), 2u);
    Click(pause->resumeButton);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(RideMusic()->pitch, 1.0f);
    EXPECT_EQ(BackHandlers(), 1u);
    const float clock = session->remainGameTime;
    RunSeconds(0.25f);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_EQ(pause->transform()->localPosition.x, PauseUIController::parkedX);
    EXPECT_LT(session->remainGameTime, clock);
    // the back key opens it again
    PressBack();
    EXPECT_TRUE(pause->IsOpen());
}

TEST_F(PauseTest, OpenedTwiceItStillClosesWithOneBackKey) {
    StartRide();
    PressBack();
    engine::Application::NotifyPause(true);  // the app goes to the background while paused
    RunSeconds(0.1f);
    engine::Application::NotifyPause(false);
    RunSeconds(0.5f);
    EXPECT_TRUE(pause->IsOpen());
    EXPECT_EQ(BackHandlers(), 3u);
    PressBack();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(BackHandlers(), 1u);
    RunSeconds(0.25f);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
}

TEST_F(PauseTest, NeverOpensOverTheReviveOfferOrTheResult) {
    BuildRide(1.0f);
    RunSeconds(1.1f);
    ASSERT_TRUE(revive->gameObject()->activeSelf()) << "the clock ran out";
    // the back key is the offer's; the app going to the background leaves the offer alone
    engine::Application::NotifyPause(true);
    ride_test::RideFixture::Run(1);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_TRUE(revive->IsOpen());
    PressBack();
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_FALSE(revive->IsOpen());

    session->Revive();
    session->ProcessGameOver();
    RunSeconds(3.1f);
    ASSERT_TRUE(result->gameObject()->activeSelf());
    PressBack();
    pause->SetOnUI(0.5f);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, RestartAndStageListLeaveWithTheMusicPlayingAndTheClockRunning) {
    engine::GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart);
        StartRide();
        PressBack();
        ASSERT_FLOAT_EQ(RideMusic()->pitch, 0.0f);
        Click(restart ? pause->restartButton : pause->goToMainButton);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(RideMusic()->pitch, 1.0f);
        // the loader changed the scene at the end of the pressing frame
        EXPECT_EQ(engine::SceneManager::activeSceneName(),
                  restart ? SceneLoader::kRideScene : SceneLoader::kLoadingScene);
        EndRide();
    }
}

TEST_F(PauseTest, TheSwitchesAreKeptForTheNextRide) {
    struct Case {
        bool music;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.music);
        StartRide();
        PressBack();
        screens_test::RunSeconds(0.3f);
        engine::GameObject* on = c.music ? pause->bgmOnImage : pause->sfxOnImage;
        engine::GameObject* off = c.music ? pause->bgmOffImage : pause->sfxOffImage;
        ASSERT_TRUE(on->activeSelf());
        ASSERT_FALSE(off->activeSelf());
        Click(c.music ? pause->bgmButton : pause->sfxButton);
        AudioManager* audio = AudioManager::GetSharedInstance();
        EXPECT_TRUE(c.music ? audio->IsBgmMute() : audio->IsSfxMute());
        // stored at once, for the menu and the next start as well
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.music ? "IsBgmMute" : "IsSfxMute", 0), 1);
        EXPECT_FALSE(on->activeSelf());
        EXPECT_TRUE(off->activeSelf());
        Click(pause->resumeButton);
        EndRide();

        // the next ride's pause screen shows what was chosen
        StartRide();
        PressBack();
        EXPECT_TRUE(c.music ? audio->IsBgmMute() : audio->IsSfxMute());
        EXPECT_TRUE((c.music ? pause->bgmOffImage : pause->sfxOffImage)->activeSelf());
        Click(c.music ? pause->bgmButton : pause->sfxButton);  // back on for the next case
        Click(pause->resumeButton);
        EndRide();
    }
}

}  // namespace
