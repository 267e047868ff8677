// The result screen: what it shows for clears and failures, the reveal with
// its sounds in real time, the save, the ways out through the scene loader,
// the next stage, and the interstitial on every second press once the player
// has been asked for a rating.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <ostream>
#include <string>
#include <vector>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/VondrelManager.h"
#include "data/UserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "platform/ads/MobileAds.h"
#include "support/RideScreensFixture.h"

namespace {

using ride_screens_test::Frames;
using ride_screens_test::kDt;
using Flags = ResultUIController::MissionFlags;
using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

constexpr const char* coinSound = "Sounds/UI/result_coin";
constexpr const char* starSound = "Sounds/UI/result_star1";

class ResultScreenTest : public ride_screens_test::RideScreensFixture {
protected:
    static StageInfo& Record() {
        return Profile().GetStageInfo(Profile().selectedTheme, Profile().selectedDifficultyIndex);
    }
    /// Rides, picks up gold, reaches the end point and waits for the screen (3 s later).
    void Clear(int gold, bool crashed, bool star) {
        BuildScreens();
        Run(2);
        rider->SetCurrentGameGold(gold);
        rider->isEarnedStar = star;
        if (crashed) {
            rider->HitByObstacle(0);
        }
        session->ProcessGameOver();
        RunUntil([&] { return result->IsOpen(); }, Frames(3.5f));
        ASSERT_TRUE(result->IsOpen());
    }
    /// Opens the screen directly and waits out its reveal.
    void OpenRevealed(const Flags& curr, const Flags& prev, int gold = 0) {
        BuildScreens();
        Run(2);
        rider->SetCurrentGameGold(gold);
        result->SetOnUI(curr, prev);
        RunSeconds(5.5f);
        ASSERT_TRUE(Interactable(result->retryButton));
    }
    int StarsShown() const {
        int shown = 0;
        for (const engine::Image* star : result->starImage) {
            shown += star->gameObject()->activeSelf() ? 1 : 0;
        }
        return shown;
    }
    bool Shown(const engine::Component* c) const { return c->gameObject()->activeSelf(); }
    /// The scenes loaded since the test started, in order.
    std::vector<std::string> ScenesLoaded() {
        std::vector<std::string> scenes;
        for (const Event& e : Events()) {
            if (e.value("type", "") == "scene") {
                scenes.push_back(e.value("name", ""));
            }
        }
        return scenes;
    }
    int AdsShown() {
        int shown = 0;
        for (const Event& e : Events()) {
            shown += e.value("type", "") == "ad" && e.value("event", "") == "opening" ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(ResultScreenTest, AFirstCleanClearWithTheStarCountsUpThreeTimesThenPopsThreeStars) {
    Select(Theme::Railroad, Difficulty::Normal, 5);
    Clear(37, false, true);
    const double opened = engine::Time::unscaledTime();
    // stored at once, locally and through the cloud path; the music holds, the motor stops
    ASSERT_FALSE(Events().empty());
    const auto games = store->TraceEntries("games");
    EXPECT_TRUE(std::any_of(games.begin(), games.end(), [](const nlohmann::json& e) {
        return e.value("event", "") == "open" && e.value("name", "") == "gameData";
    })) << "the profile goes to the saved game of a signed-in player";
    EXPECT_EQ(UserData::FromStoredText(engine::PlayerPrefs::GetString("GameData"))->gold,
              Profile().gold);
    EXPECT_FLOAT_EQ(AudioManager::GetSharedInstance()->bgmSources()[1]->pitch, 0.0f);
    EXPECT_EQ(result->resultText->text, "Stage Clear!");
    EXPECT_EQ(result->stageButtonText->text, "Next Stage");
    EXPECT_EQ(result->totalRewardText->text, "x37");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(result->checkImage[i]));
        EXPECT_TRUE(Shown(result->rewardText[i]));
        EXPECT_FALSE(Shown(result->missionClearText[i]));
        EXPECT_EQ(result->rewardText[i]->text, "x500");
        EXPECT_LT(result->missionText[i]->color.r, 1.0f);  // grey: not yet
    }
    EXPECT_EQ(StarsShown(), 0);

    const auto sounds = RunRecordingSounds(5.2f);
    // one coin a second from 1 s, then a star every 0.3 s; each wait may end a frame late
    const std::vector<std::pair<double, const char*>> expected{{1.0, coinSound}, {2.0, coinSound},
                                                               {3.0, coinSound}, {4.0, starSound},
                                                               {4.3, starSound}, {4.6, starSound}};
    ASSERT_EQ(sounds.size(), expected.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].second, expected[i].second) << i;
        EXPECT_NEAR(sounds[i].first - opened, expected[i].first, (i + 2) * kDt) << i;
    }
    EXPECT_EQ(result->totalReward, 37 + 3 * 500);
    EXPECT_EQ(result->totalRewardText->text, "x1537");
    EXPECT_EQ(StarsShown(), 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(result->checkImage[i]));
        EXPECT_FLOAT_EQ(result->missionText[i]->color.r, 1.0f);
        EXPECT_FLOAT_EQ(result->rewardText[i]->color.r, 1.0f);
    }
    EXPECT_TRUE(Interactable(result->retryButton));
    EXPECT_TRUE(Interactable(result->goToMainButton));
    EXPECT_TRUE(Interactable(result->goToBikeUpgrade));
    // the screen paid nothing: the session had
    EXPECT_EQ(Profile().gold, 3 * 500);
}

TEST_F(ResultScreenTest, ClearingAFullyClearedStageAgainCountsNothing) {
    Select(Theme::Jungle, Difficulty::Easy, 2);
    Record().stageStar[2] = {true, true, true};
    Record().stageUnlock[2] = Stage::Clear;
    Clear(12, false, false);
    const double opened = engine::Time::unscaledTime();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(result->checkImage[i]));
        EXPECT_FLOAT_EQ(result->missionStarImage[i]->color.r, 1.0f);
        EXPECT_FALSE(Shown(result->rewardImage[i]));
        EXPECT_FALSE(Shown(result->rewardText[i]));
        EXPECT_TRUE(Shown(result->missionClearText[i]));
        EXPECT_EQ(result->missionClearText[i]->text, "Done");
    }
    const auto sounds = RunRecordingSounds(2.0f);
    ASSERT_EQ(sounds.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sounds[i].second, starSound);
        EXPECT_NEAR(sounds[i].first - opened, 1.0 + 0.3 * static_cast<double>(i), (i + 2) * kDt);
    }
    EXPECT_EQ(result->totalRewardText->text, "x12");
    EXPECT_EQ(StarsShown(), 3);
}

TEST_F(ResultScreenTest, TitlesStageButtonAndStarsFollowTheOutcome) {
    struct Case {
        Flags curr, prev;
        int stage;
        const char* title;
        const char* stageButton;
        int stars;
    };
    const Case cases[] = {
        // a failure on a stage never cleared: only the gold picked up, no star
        {{false, false, false}, {false, false, false}, 5, "Game Over", "Stage List", 0},
        // a failure on a stage cleared before shows what earlier rides won
        {{false, false, true}, {true, false, true}, 5, "Failed", "Stage List", 2},
        {{true, false, false}, {false, false, false}, 18, "Stage Clear!", "Next Stage", 1},
        // the last stage of a theme offers the stage list
        {{true, true, false}, {true, false, false}, 19, "Stage Clear!", "Stage List", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::to_string(c.stage));
        Select(Theme::Snow, Difficulty::Hard, c.stage);
        OpenRevealed(c.curr, c.prev, 9);
        EXPECT_EQ(result->resultText->text, c.title);
        EXPECT_EQ(result->stageButtonText->text, c.stageButton);
        EXPECT_EQ(result->isNext, std::string(c.stageButton) == "Next Stage");
        ASSERT_NE(result->stageButtonIcon, nullptr);
        EXPECT_EQ(result->stageButtonIcon->sprite,
                  engine::Resources::Load<engine::Sprite>(result->isNext ? "Sprites/UI/icon_next"
                                                                         : "Sprites/UI/icon_list"));
        EXPECT_EQ(StarsShown(), c.stars);
        int fresh = 0;
        for (size_t i = 0; i < 3; ++i) {
            fresh += c.curr[i] && !c.prev[i] ? 1 : 0;
        }
        EXPECT_EQ(result->totalReward, 9 + fresh * 1000);
        EndRide();
    }
}

// The ways out: each resumes the music and the clock and leaves through the scene loader.
struct Exit {
    const char* name;
    int stage;
    bool cleared;
    /// "retry", "stage", "upgrade" or "back".
    const char* press;
    std::vector<std::string> scenes;
    bool stageSelect;
};

void PrintTo(const Exit& exit, std::ostream* os) {
    *os << exit.name;
}

class ResultExitTest : public ResultScreenTest, public ::testing::WithParamInterface<Exit> {};

TEST_P(ResultExitTest, LeavesThroughTheSceneLoader) {
    const Exit& exit = GetParam();
    Select(Theme::WheatField, Difficulty::Normal, exit.stage);
    OpenRevealed({exit.cleared, false, false}, {false, false, false});
    engine::Time::SetTimeScale(0.0f);  // as after a declined revive
    const std::string press = exit.press;
    if (press == "back") {
        PressBack();
    } else {
        Click(press == "retry"   ? result->retryButton
              : press == "stage" ? result->goToMainButton
                                 : result->goToBikeUpgrade);
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::GetSharedInstance()->bgmSources()[1]->pitch, 1.0f);
    RunSeconds(0.7f);
    std::vector<std::string> scenes = ScenesLoaded();
    EXPECT_EQ(scenes, exit.scenes);
    EXPECT_EQ(store->Logged("StageSelectUIController.SetOnPopupUI"), exit.stageSelect);
    EXPECT_EQ(VondrelManager::Instance()->interstitialCount, 0);  // no rating asked yet
}

const std::vector<std::string> kReload{"Scenes/InGameScene"};
const std::vector<std::string> kMenu{"Scenes/LoadingScene", "Scenes/MenuScene"};

INSTANTIATE_TEST_SUITE_P(
    Exits, ResultExitTest,
    ::testing::Values(Exit{"Retry", 4, true, "retry", kReload, false},
                      Exit{"NextStage", 4, true, "stage", kReload, false},
                      Exit{"StageListAfterAFailure", 4, false, "stage", kMenu, true},
                      Exit{"StageListAfterTheLastStage", 19, true, "stage", kMenu, true},
                      Exit{"Upgrade", 4, true, "upgrade", kMenu, false},
                      Exit{"BackKey", 4, true, "back", kMenu, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The next stage opens (a locked one is unlocked, a cleared one stays cleared) and is stored.
struct NextStage {
    const char* name;
    Stage before, after;
};
void PrintTo(const NextStage& next, std::ostream* os) {
    *os << next.name;
}

class NextStageTest : public ResultScreenTest, public ::testing::WithParamInterface<NextStage> {};

TEST_P(NextStageTest, OpensOnceAndIsStored) {
    const auto [name, before, after] = GetParam();
    Select(Theme::Lava, Difficulty::Easy, 7);
    Record().stageUnlock[8] = before;
    OpenRevealed({true, false, false}, {false, false, false});
    // two presses in one frame still make one step
    result->goToMainButton->onClick.Invoke();
    result->goToMainButton->onClick.Invoke();
    EXPECT_EQ(Profile().selectedStageIndex, 8);
    EXPECT_EQ(Record().stageUnlock[8], after);
    const auto stored = UserData::FromStoredText(engine::PlayerPrefs::GetString("GameData"));
    EXPECT_EQ(stored->selectedStageIndex, 8);
    EXPECT_EQ(stored->GetStageInfo(Theme::Lava, Difficulty::Easy).stageUnlock[8], after);
    Run(1);
    EXPECT_EQ(ScenesLoaded(), kReload);
}

INSTANTIATE_TEST_SUITE_P(States, NextStageTest,
                         ::testing::Values(NextStage{"Locked", Stage::Lock, Stage::Unlock},
                                           NextStage{"Cleared", Stage::Clear, Stage::Clear}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreenTest, OnceAskedForARatingEverySecondPressShowsAnInterstitialFirst) {
    engine::PlayerPrefs::SetInt("IsReview", 1);
    Select(Theme::WheatField, Difficulty::Normal, 4);
    OpenRevealed({true, false, false}, {false, false, false});
    // the back key neither counts nor shows one
    VondrelManager::Instance()->interstitialCount = 1;
    PressBack();
    EXPECT_EQ(VondrelManager::Instance()->interstitialCount, 1);
    EXPECT_EQ(AdsShown(), 0);
    EndRide();

    VondrelManager::Instance()->interstitialCount = 0;
    OpenRevealed({true, false, false}, {false, false, false});
    // the first press after the app starts leaves at once
    Click(result->retryButton);
    EXPECT_EQ(VondrelManager::Instance()->interstitialCount, 1);
    EXPECT_EQ(AdsShown(), 0);
    ASSERT_EQ(ScenesLoaded().back(), "Scenes/InGameScene");

    // the second, on the next ride's result screen, shows the advert and leaves after it
    RunSeconds(0.3f);
    ResultUIController* next = ResultUIController::Instance();
    ASSERT_NE(next, nullptr);
    next->SetOnUI({false, false, false}, {false, false, false});
    RunSeconds(1.5f);
    const size_t scenes = ScenesLoaded().size();
    Click(next->retryButton);
    EXPECT_EQ(VondrelManager::Instance()->interstitialCount, 0);
    RunSeconds(1.2f);
    EXPECT_EQ(AdsShown(), 1);
    EXPECT_EQ(ScenesLoaded().size(), scenes);  // the ride waits under the advert
    CloseAdvert();
    Run(2);
    EXPECT_EQ(ScenesLoaded().size(), scenes + 1);
    EXPECT_EQ(ScenesLoaded().back(), "Scenes/InGameScene");
}

TEST_F(ResultScreenTest, BeforeTheRatingRequestNoPressCounts) {
    Select(Theme::WheatField, Difficulty::Normal, 4);
    VondrelManager::Instance()->interstitialCount = 1;
    OpenRevealed({true, false, false}, {false, false, false});
    Click(result->goToBikeUpgrade);
    EXPECT_EQ(VondrelManager::Instance()->interstitialCount, 1);
    EXPECT_EQ(AdsShown(), 0);
}

}  // namespace
