// The ride scene as it ships: the tutorial opens on a new player's first stage
// and closes with its buttons, the HUD's pause button opens the pause screen,
// and a restart brings the ride back with its music playing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "ride/hud/InGameUIController.h"
#include "ride/screens/PauseUIController.h"
#include "screens/TutorialUIController.h"
#include "ride/session/InGameManager.h"
#include "support/ScreenInput.h"
#include "support/WorldFixture.h"

namespace {

using screens_test::Click;
using screens_test::RunSeconds;

// Loads the real scene into a world fixture and plays it through button clicks, with RunSeconds
// advancing frames in between. Preferences live in a directory named after the process id and
// emptied before each test, so the profile starts blank and parallel processes don't collide. The
// single test is one sequence: each step relies on the screen state the previous one left.
class RideScreensSceneTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Debug::SetQuiet(true);
        dir_ = std::filesystem::temp_directory_path() /
               ("vondrel-ride-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        engine::PlayerPrefs::Open(dir_);
        engine::Screen::SetSize(450, 800);
        engine::EventSystem::Reset();
    }
    // The world goes down while preferences are still open, and the store is closed before its
    // directory is deleted.
    void TearDown() override {
        WorldFixture::TearDown();
        engine::EventSystem::Reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
        engine::Debug::SetQuiet(false);
    }
    // at() throws if there are fewer than two music sources, rather than reading past the end.
    static engine::AudioSource* RideMusic() {
        return AudioManager::GetSharedInstance()->bgmSources().at(1);
    }

private:
    std::filesystem::path dir_;
};

TEST_F(RideScreensSceneTest, TutorialThenPauseButtonThenRestartWithTheMusicPlaying) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/InGameScene"));
    // The first stage opens its tutorial 0.1 s of game time into the ride, so 0.5 s is ample.
    RunSeconds(0.5f);
    TutorialUIController* tutorial = TutorialUIController::Instance();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsOpen()) << "a new player starts on the first stage";
    Click(tutorial->nextButton);
    Click(tutorial->closeButton);
    EXPECT_FALSE(InGameManager::Instance()->IsTutorialOpened());
    RunSeconds(0.5f);

    PauseUIController* pause = PauseUIController::Instance();
    ASSERT_NE(pause, nullptr);
    Click(InGameUIController::Instance()->pauseButton);
    EXPECT_TRUE(pause->IsOpen());
    // Pausing is checked through pitch: 0 holds the track in place.
    EXPECT_FLOAT_EQ(RideMusic()->pitch, 0.0f);
    RunSeconds(0.5f);
    Click(pause->restartButton);
    // The name is the same before and after a restart; only the changed controller instance below
    // shows that the scene was reloaded.
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Scenes/InGameScene");
    EXPECT_NE(PauseUIController::Instance(), pause) << "a fresh ride";
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Pitch alone would not prove the music is audible, so playback is checked too.
    EXPECT_TRUE(RideMusic()->isPlaying());
    EXPECT_FLOAT_EQ(RideMusic()->pitch, 1.0f);
    EXPECT_FALSE(PauseUIController::Instance()->gameObject()->activeSelf());
    EXPECT_TRUE(TutorialUIController::Instance()->IsOpen()) << "every start of the first stage";
}

}  // namespace
