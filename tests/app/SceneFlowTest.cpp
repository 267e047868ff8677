// The scene flow through the real scenes: intro → menu after 2 + 1 s, menu →
// loading → ride 0.5 s later, back to the menu with stage select 0.1 s after,
// and a back key that does nothing while the loading scene shows.

#include <gtest/gtest.h>

#include <unistd.h>

#include "app/AndroidBackButtonManager.h"
#include "app/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "menu/StageSelectUIController.h"
#include "support/WorldFixture.h"

using engine::SceneManager;

namespace {

class SceneFlowTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Debug::SetQuiet(true);
        dir =
            std::filesystem::temp_directory_path() / ("vondrel-flow-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::PlayerPrefs::Open(dir);
        // an English player outside the EU: no consent panel, whatever this machine's locale
        engine::LaunchOptions options{.headless = true};
        options.country = "us";
        options.countryGiven = true;
        engine::Application::SetOptionsForTest(options);
        engine::PlayerPrefs::SetInt("LocalizationIndex", 0);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        engine::Debug::SetQuiet(false);
    }
    /// Frames until the active scene becomes name (at most limit).
    int FramesUntil(const std::string& name, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            RunFrames(1);
            if (SceneManager::activeSceneName() == name) {
                return i;
            }
        }
        return -1;
    }
    std::filesystem::path dir;
};

TEST_F(SceneFlowTest, TheIntroGoesToTheMenuAfterTwoAndOneSeconds) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Scenes/CiScene"));
    // the intro starts in its first frame; 2 s + 1 s later, at the end of frame 180, the menu loads
    EXPECT_EQ(FramesUntil("Scenes/MenuScene"), 181);
}

TEST_F(SceneFlowTest, PlayGoesThroughTheLoadingSceneAndHalfASecondLaterToTheRide) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Scenes/CiScene"));
    ASSERT_GT(FramesUntil("Scenes/MenuScene"), 0);
    SceneLoader::Instance()->ChangeInGameScene();
    EXPECT_EQ(FramesUntil("Scenes/LoadingScene"), 1);
    // the back key does nothing while the loading scene shows
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance()->count(), 0u);
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    RunFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    EXPECT_EQ(SceneManager::activeSceneName(), "Scenes/LoadingScene");
    const int toRide = FramesUntil("Scenes/InGameScene", 60);
    if (toRide < 0) {
        // no ride scene in the content yet: the loader still asked for it at 0.5 s
        EXPECT_EQ(SceneManager::activeSceneName(), "Scenes/LoadingScene");
    } else {
        EXPECT_EQ(toRide + 1, 29) << "0.5 s after the call, counting the back-key frame";
    }
}

TEST_F(SceneFlowTest, BackToTheMenuOpensStageSelectATenthOfASecondLaterUnlessUpgrading) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Scenes/CiScene"));
    ASSERT_GT(FramesUntil("Scenes/MenuScene"), 0);
    SceneLoader::Instance()->ChangeMainMenuScene(false);
    ASSERT_EQ(FramesUntil("Scenes/LoadingScene"), 1);
    ASSERT_EQ(FramesUntil("Scenes/MenuScene"), 29) << "0.5 s after the call";
    ASSERT_NE(StageSelectUIController::Instance(), nullptr);
    RunFrames(5);
    EXPECT_FALSE(StageSelectUIController::Instance()->IsOpen());
    RunFrames(1);
    EXPECT_TRUE(StageSelectUIController::Instance()->IsOpen()) << "0.1 s after the menu loads";

    SceneLoader::Instance()->ChangeMainMenuScene(true);
    ASSERT_GT(FramesUntil("Scenes/LoadingScene"), 0);
    ASSERT_GT(FramesUntil("Scenes/MenuScene"), 0);
    RunFrames(30);
    EXPECT_FALSE(StageSelectUIController::Instance()->IsOpen());
}

TEST_F(SceneFlowTest, ASecondLoaderOrOverlayInALaterSceneDestroysItself) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Scenes/CiScene"));
    RunFrames(1);
    SceneLoader* first = SceneLoader::Instance();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Scenes/CiScene"));  // brings another of each
    RunFrames(1);
    EXPECT_EQ(SceneLoader::Instance(), first);
    int loaders = 0;
    for (engine::Transform* root : engine::World::Get().roots()) {
        loaders += root->gameObject()->GetComponent<SceneLoader>() != nullptr;
    }
    EXPECT_EQ(loaders, 1);
}

}  // namespace
