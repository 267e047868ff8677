// The app root: start-up with an empty, a good and a damaged store, a second
// app root, the ad-button reward, the quit handling and the debug key.

#include <gtest/gtest.h>

#include "app/VondrelManager.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "platform/AnalyticsSdk.h"
#include "platform/SocialSdk.h"
#include "services/AdmobManager.h"
#include "support/ProfileSamples.h"
#include "support/TempStore.h"
#include "support/WorldFixture.h"

namespace {

using engine::PlayerPrefs;

// Runs VondrelManager's start-up by loading the first scene into an emptied world, and calls its
// static reward and quit functions directly. Results are read from the log lines, the SDK
// counters, the stored preferences and the manager's own fields. Much of that state is static and
// outlives a scene, so the fixture resets it before and after a test. The preference store is left
// out of that reset, which lets one test play two launches in a row on the same stored data.
class VondrelManagerTest : public testing_support::WorldFixture {
protected:
    // The assets root is set again here because one test points it at an empty directory, and the
    // cache could still hold what was loaded from there. The quit hook becomes a counter, so a
    // test can see that the end of the process was asked for and still go on.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Resources::SetRoot(VONDREL_ASSETS_DIR);
        engine::Resources::ClearCache();
        store_ = std::make_unique<testing_support::TempStore>();
        FreshProcess();
        VondrelManager::endProcess = [this] { ++processEnds_; };
    }
    // The hook must be taken back before the fixture dies, since its lambda holds this. The store
    // goes last, after the world has been cleared.
    void TearDown() override {
        WorldFixture::TearDown();
        FreshProcess();
        VondrelManager::endProcess = nullptr;
        store_.reset();
    }

    // what a new process starts with, the preference store aside
    static void FreshProcess() {
        // Clearing the world does not touch static members, so the profile, the SDK state and the
        // rolled reward are reset one by one below it.
        engine::World::Get().Clear();
        UserData::SetInstance(nullptr);
        platform::SocialSdk::Reset();
        platform::AnalyticsSdk::Reset();
        VondrelManager::isCash = false;
        VondrelManager::reward = 0;
    }

    // A failed ASSERT leaves just this helper, not the test that called it, so tests that go on to
    // use the app root may check Instance() themselves.
    static void StartGame() { ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Scenes/CiScene")); }

    // Looks at root objects alone and counts components, so two managers on one object would count
    // as two.
    static int AppRoots() {
        int count = 0;
        for (engine::Transform* root : engine::World::Get().roots()) {
            count += static_cast<int>(root->gameObject()->GetComponents<VondrelManager>().size());
        }
        return count;
    }

    // true when the lines appear in this order among the log lines
    bool LoggedInOrder(const std::vector<std::string>& expected) {
        // Greedy match of a subsequence: other lines may lie between the expected ones, but a line
        // must match in full. With A, B expected, the log A, x, B takes next to 2 and passes,
        // while B, A stops at 1 and fails.
        size_t next = 0;
        for (const std::string& line : store_->LogLines()) {
            if (next < expected.size() && line == expected[next]) {
                ++next;
            }
        }
        return next == expected.size();
    }

    std::unique_ptr<testing_support::TempStore> store_;
    int processEnds_ = 0;
};

// Plays three scene loads on one store: a first launch, the first scene again in the same process,
// and a second launch.
TEST_F(VondrelManagerTest, FirstStartOnAnEmptyStore) {
    StartGame();
    VondrelManager* root = VondrelManager::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->gameObject()->isPersistent());
    ASSERT_NE(UserData::Instance(), nullptr);
    EXPECT_EQ(*UserData::Instance(), UserData::NewPlayer());
    EXPECT_TRUE(UserConfig::isInitialized());
    ASSERT_NE(AdmobManager::GetSharedInstance(), nullptr);
    EXPECT_TRUE(AdmobManager::GetSharedInstance()->gameObject()->isPersistent());
    EXPECT_EQ(engine::GameObject::Find("AdmobManager"),
              AdmobManager::GetSharedInstance()->gameObject());
    EXPECT_EQ(platform::AnalyticsSdk::loggedEvents(), std::vector<std::string>{"vondrel_launched"});
    EXPECT_EQ(platform::SocialSdk::activationCount(), 1);
    // The flag is stored during this start although isMoreGameShow is still false, so the manager
    // has to read the old value before it writes the new one.
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstOpen", 0), 1);
    EXPECT_FALSE(root->isMoreGameShow);
    EXPECT_EQ(root->prevTheme, UserConfig::GameTheme::Count);
    EXPECT_EQ(root->prevStageIndex, 1000);
    // Pins the order of the start-up steps: reward and profile first, then analytics, then the
    // social SDK.
    EXPECT_TRUE(
        LoggedInOrder({"VondrelManager GetReward", "No Data", "analytics: event vondrel_launched",
                       "social: initialised", "social: app activated"}));
    EXPECT_EQ(PlayerPrefs::GetString(UserData::gameDataKey, ""), "") << "nothing saved yet";

    // the first scene loaded again: its app root goes, the first one stays and starts nothing
    StartGame();
    // One frame passes before the count, which gives the surplus app root time to go.
    RunFrames(1);
    EXPECT_EQ(AppRoots(), 1);
    EXPECT_EQ(VondrelManager::Instance(), root);
    EXPECT_EQ(platform::AnalyticsSdk::loggedEvents().size(), 1u);

    // the next launch of the app sees the first-open flag
    FreshProcess();
    // FreshProcess kept the preferences, so IsFirstOpen is still 1 from the first start and this
    // launch counts as a later one.
    StartGame();
    ASSERT_NE(VondrelManager::Instance(), nullptr);
    EXPECT_TRUE(VondrelManager::Instance()->isMoreGameShow);
}

// 300 stars is the lowest count of the top band, so a reward in that band shows the stored profile
// was loaded before the roll.
TEST_F(VondrelManagerTest, StartWithAStoredProfileRollsTheRewardFromItsStars) {
    UserData played = profile_samples::Played(40);
    played.star = 300;
    PlayerPrefs::SetString(UserData::gameDataKey, UserData::ToStoredText(played));
    // a seed whose first roll pays gold
    std::uint64_t seed = 0;
    // Repeats the manager's first roll: 0 and 1 of the ten values pay cash, 2 to 9 pay gold. This
    // holds as long as start-up draws no other random number before that roll.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 10) >= 2) {
            break;
        }
    }
    // The trial roll used up a number, so the generator is seeded again to make start-up draw the
    // same one.
    engine::Random::InitState(seed);
    StartGame();
    EXPECT_EQ(*UserData::Instance(), played);
    EXPECT_FALSE(VondrelManager::isCash);
    EXPECT_GE(VondrelManager::reward, 28323);
    // The upper bound is exclusive: the largest gold reward here is 37765.
    EXPECT_LT(VondrelManager::reward, 37766);
    EXPECT_TRUE(store_->Logged("Data Exist"));
}

TEST_F(VondrelManagerTest, ADamagedStoreStartsANewPlayerAndKeepsTheText) {
    PlayerPrefs::SetString(UserData::gameDataKey, "AAEAAAD/////AQAAAAAAAAAMAgAAAEZBc3Nl");
    StartGame();
    ASSERT_NE(VondrelManager::Instance(), nullptr);
    EXPECT_TRUE(VondrelManager::Instance()->gameObject()->isPersistent())
        << "start-up ran to the end";
    EXPECT_EQ(*UserData::Instance(), UserData::NewPlayer());
    EXPECT_EQ(platform::AnalyticsSdk::loggedEvents().size(), 1u);
    std::string key;
    for (const std::string& line : store_->LogLines()) {
        // The name of the key that keeps the damaged text is taken from the log, from the prefix
        // up to the closing quote. The log line therefore has to print the key in quotes.
        if (const size_t at = line.find(UserData::corruptKeyPrefix); at != std::string::npos) {
            key = line.substr(at, line.find('"', at) - at);
        }
    }
    EXPECT_EQ(PlayerPrefs::GetString(key, ""), "AAEAAAD/////AQAAAAAAAAAMAgAAAEZBc3Nl");
}

// The component is added by hand and no frame is run, so start-up has to stop inside AddComponent.
// Instance() is already set by then, but the steps after the catalogue (persistence, analytics,
// the ad manager) must not have happened.
TEST_F(VondrelManagerTest, ABrokenCatalogueStopsStartUpWithAnError) {
    const auto emptyAssets = store_->dir() / "assets";
    std::filesystem::create_directories(emptyAssets);
    engine::Resources::SetRoot(emptyAssets);
    engine::GameObject::Create("App")->AddComponent<VondrelManager>();
    EXPECT_TRUE(store_->Logged("the bike catalogue does not load"));
    EXPECT_FALSE(VondrelManager::Instance()->gameObject()->isPersistent());
    EXPECT_TRUE(platform::AnalyticsSdk::loggedEvents().empty());
    EXPECT_EQ(engine::GameObject::Find("AdmobManager"), nullptr);
}

TEST_F(VondrelManagerTest, ASocialSdkThatFailsOnlyLogs) {
    // Has to come after SetUp, which resets the SDK, and before the scene load that initialises
    // it.
    platform::SocialSdk::SetInitFails(true);
    StartGame();
    EXPECT_TRUE(store_->Logged("Failed to Initialize the social SDK"));
    EXPECT_EQ(platform::SocialSdk::activationCount(), 0);
    EXPECT_TRUE(VondrelManager::Instance()->gameObject()->isPersistent());
}

TEST_F(VondrelManagerTest, TheRewardFollowsTheStarBands) {
    // GetReward reads the stars from the current profile, so one must be installed when no scene
    // is loaded.
    UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
    // Stars, lowest gold, and the gold bound that is no longer reached. Both sides of each band
    // edge are listed, such as 19 and 20.
    const std::tuple<int, int, int> bands[] = {
        {0, 603, 805},       {19, 603, 805},      {20, 2707, 3610},    {59, 2707, 3610},
        {60, 6429, 8574},    {149, 6429, 8574},   {150, 12719, 16959}, {214, 12719, 16959},
        {215, 19927, 26570}, {299, 19927, 26570}, {300, 28323, 37766}, {900, 28323, 37766},
    };
    engine::Random::InitState(11);
    for (const auto& [stars, low, high] : bands) {
        UserData::Instance()->star = stars;
        // The extremes start at the opposite ends, so a run without a single gold roll fails the
        // check of the band's bottom.
        int lowest = high;
        int highest = low;
        for (int i = 0; i < 3000; ++i) {
            VondrelManager::GetReward();
            if (VondrelManager::isCash) {
                EXPECT_TRUE(VondrelManager::reward == 35 || VondrelManager::reward == 55 ||
                            VondrelManager::reward == 75);
                continue;
            }
            lowest = std::min(lowest, VondrelManager::reward);
            highest = std::max(highest, VondrelManager::reward);
        }
        EXPECT_GE(lowest, low) << stars << " stars";
        EXPECT_LT(highest, high) << stars << " stars";
        // For 0 stars the margin is (805 - 603) / 20 = 10, so some roll must fall below 613 and
        // another above 795.
        EXPECT_LT(lowest, low + (high - low) / 20) << "the band is used from its bottom";
        EXPECT_GT(highest, high - (high - low) / 20) << "to its top";
    }
}

TEST_F(VondrelManagerTest, RewardDistribution) {
    UserData::SetInstance(std::make_unique<UserData>(UserData::NewPlayer()));
    engine::Random::InitState(2024);
    const int rolls = 100000;
    std::map<int, int> cash;
    int cashCount = 0;
    for (int i = 0; i < rolls; ++i) {
        VondrelManager::GetReward();
        if (VondrelManager::isCash) {
            ++cashCount;
            ++cash[VondrelManager::reward];
        }
    }
    EXPECT_NEAR(cashCount / double(rolls), 0.2, 0.01);
    EXPECT_NEAR(cash[75] / double(cashCount), 0.2, 0.015);
    EXPECT_NEAR(cash[55] / double(cashCount), 0.3, 0.015);
    EXPECT_NEAR(cash[35] / double(cashCount), 0.5, 0.015);
    // Reading cash[75], cash[55] and cash[35] above creates missing entries, so a size of 3 means
    // that no other amount was paid.
    EXPECT_EQ(cash.size(), 3u);
}

TEST_F(VondrelManagerTest, QuittingEndsTheProcessFromTheAppRoot) {
    StartGame();
    VondrelManager::ApplicationQuit();
    EXPECT_TRUE(engine::Application::isQuitting());
    // ApplicationQuit by itself just marks the application as quitting; the process end is counted
    // once the world broadcasts the quit to the app root.
    engine::World::Get().BroadcastApplicationQuit();
    EXPECT_EQ(processEnds_, 1);
}

TEST_F(VondrelManagerTest, TheDebugKeyShowsARewardWithoutPayingItOnlyWithDebug) {
    StartGame();
    VondrelManager* root = VondrelManager::Instance();
    const UserData before = *UserData::Instance();
    // Two input frames, one with the key going down and one with it going up. Update is called
    // directly, so nothing else in the scene runs.
    const auto pressL = [root] {
        engine::Input::BeginFrame();
        engine::Input::InjectKey(engine::KeyCode::L, true);
        root->Update();
        engine::Input::BeginFrame();
        engine::Input::InjectKey(engine::KeyCode::L, false);
        root->Update();
    };
    pressL();
    EXPECT_FALSE(store_->Logged("debug key L")) << "a player's run has no debug key";

    engine::LaunchOptions debug;
    debug.debug = true;
    engine::Application::SetOptionsForTest(debug);
    engine::Input::Reset();  // the release above happened in this same frame
    engine::Input::BeginFrame();
    engine::Input::InjectKey(engine::KeyCode::L, true);
    root->Update();
    EXPECT_FALSE(store_->Logged("debug key L")) << "on release, not on press";
    pressL();
    // The options are global, so they are put back before the checks.
    engine::Application::SetOptionsForTest({});
    EXPECT_TRUE(store_->Logged("debug key L: ad reward popup, cash 1000"));
    EXPECT_EQ(*UserData::Instance(), before);
}

}  // namespace
