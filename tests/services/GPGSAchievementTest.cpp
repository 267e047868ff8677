// Achievements: what a sign-in reports for the owned bikes, the report of a bike
// bought while signed in, the achievements button signed in and out, and a
// sign-in that is already done.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "data/UserData.h"
#include "platform/gamesvc/GamesService.h"
#include "services/GPGSAchievement.h"
#include "services/GPGSIds.h"
#include "services/GPGSManager.h"
#include "support/GamesFixture.h"

namespace {

using platform::GamesService;

// Checks which achievements the games service holds after bikes are reported to it by two routes:
// the catch-up pass after a sign-in and the report of a single bike. A test installs a profile
// with chosen bikes, signs in, calls the reporting object by hand and compares the unlocked set.
// Own replaces the shared UserData, so it has to run before LateLogin or ShowAchievement reads the
// profile. Sign-in answers arrive some frames later, which is why the tests run frames until a
// callback or an overlay appears.
class GPGSAchievementTest : public testing_support::GamesFixture {
protected:
    void SetUp() override {
        GamesFixture::SetUp();
        Start("android");
    }
    static void Own(std::initializer_list<int> bikes) {
        auto profile = std::make_unique<UserData>(UserData::NewPlayer());
        for (const int bike : bikes) {
            profile->bikeUnlock[static_cast<size_t>(bike)] = true;
        }
        UserData::SetInstance(std::move(profile));
    }
    static std::set<std::string> Unlocked() {
        const auto ids = Games().UnlockedAchievements();
        return {ids.begin(), ids.end()};
    }
    void SignIn() {
        bool done = false;
        // The callback writes to a local, so the helper keeps running frames until it has fired.
        GPGSManager::SignIn([&done](bool) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
};

TEST_F(GPGSAchievementTest, ASignInReportsTheOwnedBikesUpToTheFirstGapAndTheLastBikeOnItsOwn) {
    struct Case {
        std::initializer_list<int> owned;
        std::set<std::string> reported;
    };
    // Bikes 1, 2 and 4 report two achievements, because the missing 3 ends the run before 4. Bike
    // 6 is reported without 1 to 5, while 2 to 5 report nothing because bike 1 is missing.
    const Case cases[] = {
        {{1, 2, 4}, {GPGSIds::achievement_unlicensed_rider, GPGSIds::achievement_starter_rider}},
        {{6}, {GPGSIds::achievement_master_rider}},
        {{2, 3, 4, 5}, {}},
        {{1, 2, 3, 4, 5, 6},
         {GPGSIds::achievement_unlicensed_rider, GPGSIds::achievement_starter_rider,
          GPGSIds::achievement_amateur_rider, GPGSIds::achievement_pro_rider,
          GPGSIds::achievement_veteran_rider, GPGSIds::achievement_master_rider}},
    };
    GPGSAchievement* achievements = GPGSAchievement::GetOrCreate();
    SignIn();
    for (const Case& c : cases) {
        // Unlocks persist in this folder. Without the removal the third case, which expects an
        // empty set, would still see the master rider of the second.
        std::filesystem::remove_all(cloudDir);
        Own(c.owned);
        achievements->LateLogin();
        EXPECT_EQ(Unlocked(), c.reported);
    }
}

TEST_F(GPGSAchievementTest, ABikeBoughtWhileSignedInIsReportedAtOnceAndTheGapFillsAtTheNextSignIn) {
    Own({1, 2, 4});
    GPGSAchievement* achievements = GPGSAchievement::GetOrCreate();
    achievements->ReportBike(1);  // signed out: dropped without a word
    EXPECT_TRUE(Unlocked().empty());
    SignIn();
    achievements->LateLogin();
    // Filling the gap makes 1 to 4 an unbroken run, so the next LateLogin also reports bike 4,
    // which ReportBike(3) leaves alone.
    UserData::Instance()->bikeUnlock[3] = true;  // bought in the garage
    achievements->ReportBike(3);
    EXPECT_EQ(Unlocked(), (std::set<std::string>{GPGSIds::achievement_unlicensed_rider,
                                                 GPGSIds::achievement_starter_rider,
                                                 GPGSIds::achievement_amateur_rider}));
    achievements->LateLogin();
    EXPECT_TRUE(Unlocked().contains(GPGSIds::achievement_pro_rider));
}

TEST_F(GPGSAchievementTest, TheButtonOpensTheListSignedInAndSignsInFirstSignedOut) {
    Own({1});
    GPGSAchievement* achievements = GPGSAchievement::GetOrCreate();

    Games().SetSettings(Answering(false));
    achievements->ShowAchievement();
    RunSeconds(0.3);
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::None) << "a refused sign-in opens nothing";
    EXPECT_TRUE(store->Logged("Log in failed"));

    Games().SetSettings(Answering(true));
    achievements->ShowAchievement();
    // Still no list right after the call: it opens once the sign-in has answered.
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::None);
    ASSERT_TRUE(RunUntil([] { return Games().overlay() == GamesService::Overlay::Achievements; }));
    EXPECT_TRUE(store->Logged("Log in success"));
    EXPECT_EQ(Unlocked(), std::set<std::string>{GPGSIds::achievement_unlicensed_rider});

    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    RunFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    ASSERT_EQ(Games().overlay(), GamesService::Overlay::None);
    // Remembers the trace length so that the search below sees just the entries added by the
    // second press, not the earlier sign-ins.
    const size_t signIns = store->TraceEntries("games").size();
    achievements->ShowAchievement();  // signed in: straight to the list
    EXPECT_EQ(Games().overlay(), GamesService::Overlay::Achievements);
    const auto entries = store->TraceEntries("games");
    EXPECT_TRUE(std::none_of(entries.begin() + static_cast<long>(signIns), entries.end(),
                             [](const nlohmann::json& e) { return e["event"] == "signIn"; }));
}

TEST_F(GPGSAchievementTest, SigningInWhenSignedInNeverRunsTheCallback) {
    SignIn();
    int calls = 0;
    GPGSManager::SignIn([&calls](bool) { ++calls; });
    // Leaves half a second for a late callback, so the zero below isn't merely a matter of
    // checking too early.
    RunSeconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(store->Logged("Already loged in"));
}

}  // namespace
