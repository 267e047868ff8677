// Stage progress as the stage select turns it into access: what one set-up
// opens from the last chosen stage, the clear count, the star pictures, the
// review rule and the debug clears, on profiles crafted for each case.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "menu/StageProgress.h"

namespace {

using StageProgress::Opened;
using Kind = StageProgress::Opened::Kind;
using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

// the first n stages of a theme and difficulty cleared (by rides), the rest locked
void Cleared(UserData& p, Theme t, Difficulty d, int n) {
    // Writes all 20 entries by index, so the list must already have that length. With n = 5,
    // entries 0 to 4 are clear and 5 to 19 locked, the state after a ride and before the set-up
    // has opened the next stage. Star flags are left as they were.
    StageInfo& info = p.GetStageInfo(t, d);
    info.isPlayAvailable = true;
    for (int i = 0; i < 20; ++i) {
        info.stageUnlock[i] = i < n ? Stage::Clear : Stage::Lock;
    }
}

void Select(UserData& p, Theme t, Difficulty d, int stage) {
    // The stage index counts from 0, so 4 means stage 5. It is not checked here, which lets a case
    // below choose 25 on purpose.
    p.selectedTheme = t;
    p.selectedDifficultyIndex = d;
    p.selectedStageIndex = stage;
}

TEST(StageProgressTest, ClearCountIsTheStagesBeforeTheFirstLockedOne) {
    struct Case {
        const char* name;
        std::vector<Stage> states;
        int count;
    };
    const Stage C = Stage::Clear, U = Stage::Unlock, L = Stage::Lock;
    // The count is the position of the first lock, or the length of the list when there is none.
    // An open stage before the lock counts too: {U, L, L} gives 1, while in {C, L, U} the last one
    // lies behind the lock and is ignored.
    const std::vector<Case> cases = {
        {"new", {U, L, L}, 1},
        {"cleared, next not yet opened", {C, C, L, L}, 2},
        {"an open stage after a lock is not counted", {C, L, U}, 1},
        {"none locked", {C, C, U}, 3},
        {"not open", {L, L}, 0},
        {"no stages", {}, 0},
    };
    for (const Case& c : cases) {
        StageInfo info;
        info.stageUnlock = c.states;
        EXPECT_EQ(StageProgress::ClearCount(info), c.count) << c.name;
    }
    // a new profile reads 1 / 20; after stages 1-5 are cleared, 5 before and 6 after the set-up
    UserData p = UserData::NewPlayer();
    EXPECT_EQ(StageProgress::ClearCount(p.GetCurrentStageInfo()), 1);
    Cleared(p, Theme::WheatField, Difficulty::Easy, 5);
    // Chooses stage 5, the last one cleared, because the set-up opens only what follows the chosen
    // stage.
    Select(p, Theme::WheatField, Difficulty::Easy, 4);
    EXPECT_EQ(StageProgress::ClearCount(p.GetCurrentStageInfo()), 5);
    // Entry 5 turns from locked to open, so the first lock moves from 5 to 6 and the count with
    // it.
    StageProgress::UnlockAfterSelected(p);
    EXPECT_EQ(StageProgress::ClearCount(p.GetCurrentStageInfo()), 6);
}

TEST(StageProgressTest, ASetUpOpensAtMostOneStepFromTheChosenStage) {
    struct Case {
        const char* name;
        std::function<void(UserData&)> craft;
        Opened opened;
        std::function<bool(UserData&)> after;
    };
    // Play must be available and stage 1 merely open, not cleared. The cases hold this lambda by
    // reference, so it has to be declared before them and in the same scope.
    auto open = [](UserData& p, Theme t, Difficulty d) {
        return p.GetStageInfo(t, d).isPlayAvailable &&
               p.GetStageInfo(t, d).stageUnlock[0] == Stage::Unlock;
    };
    // Each case crafts a new profile, names what the call should report and then checks the
    // profile itself. Cases with {} for opened expect that nothing opens.
    const std::vector<Case> cases = {
        {"new profile: stage 1 is only open",
         [](UserData&) {},
         {},
         [](UserData& p) { return p.GetCurrentStageInfo().stageUnlock[1] == Stage::Lock; }},
        {"stage 5 cleared opens stage 6 without stars",
         [](UserData& p) {
             Cleared(p, Theme::WheatField, Difficulty::Easy, 5);
             // Put on stage 6 while it is still locked, to show that opening a stage wipes the
             // flags it had.
             p.GetCurrentStageInfo().stageStar[5] = {true, true, true};  // stale flags
             Select(p, Theme::WheatField, Difficulty::Easy, 4);
         },
         {Kind::NextStage, Theme::WheatField, Difficulty::Easy},
         [](UserData& p) {
             const StageInfo& info = p.GetCurrentStageInfo();
             // Entry 5 is open and 6 still locked: one call goes one step, however many stages
             // were cleared before.
             return info.stageUnlock[5] == Stage::Unlock &&
                    info.stageStar[5] == StageInfo::StarFlags{} &&
                    info.stageUnlock[6] == Stage::Lock;
         }},
        {"the next stage already open or cleared changes nothing",
         [](UserData& p) {
             // The chosen index is 3 and entry 4 is already clear. Opening it again would turn a
             // cleared stage back into a merely open one.
             Cleared(p, Theme::WheatField, Difficulty::Easy, 8);
             Select(p, Theme::WheatField, Difficulty::Easy, 3);
         },
         {},
         [](UserData& p) { return p.GetCurrentStageInfo().stageUnlock[4] == Stage::Clear; }},
        {"a chosen stage not cleared opens nothing",
         [](UserData& p) { Select(p, Theme::WheatField, Difficulty::Easy, 0); },
         {},
         [](UserData& p) { return p.GetCurrentStageInfo().stageUnlock[1] == Stage::Lock; }},
        {"WheatField/Easy/20 opens Jungle/Easy",
         [](UserData& p) {
             // Index 19 is the last of 20, so there is no next stage and the step goes to the next
             // theme. The difficulty stays the same, which is why Jungle/Normal must remain shut.
             Cleared(p, Theme::WheatField, Difficulty::Easy, 20);
             Select(p, Theme::WheatField, Difficulty::Easy, 19);
         },
         {Kind::NextTheme, Theme::Jungle, Difficulty::Easy},
         [&open](UserData& p) {
             return open(p, Theme::Jungle, Difficulty::Easy) &&
                    !p.GetStageInfo(Theme::Jungle, Difficulty::Normal).isPlayAvailable;
         }},
        {"Lava/Normal/20 opens Snow/Normal",
         [](UserData& p) {
             // Only Lava/Normal is crafted here, with nothing cleared on Easy: the chosen theme
             // and difficulty alone decide what opens.
             Cleared(p, Theme::Lava, Difficulty::Normal, 20);
             Select(p, Theme::Lava, Difficulty::Normal, 19);
         },
         {Kind::NextTheme, Theme::Snow, Difficulty::Normal},
         [&open](UserData& p) { return open(p, Theme::Snow, Difficulty::Normal); }},
        {"Snow/Easy/20 opens WheatField/Normal",
         [](UserData& p) {
             // Snow is the last theme, so the step wraps to the first theme of the next
             // difficulty. Just that one theme opens, not the whole difficulty.
             Cleared(p, Theme::Snow, Difficulty::Easy, 20);
             Select(p, Theme::Snow, Difficulty::Easy, 19);
         },
         {Kind::NextDifficulty, Theme::WheatField, Difficulty::Normal},
         [&open](UserData& p) {
             return open(p, Theme::WheatField, Difficulty::Normal) &&
                    !p.GetStageInfo(Theme::Jungle, Difficulty::Normal).isPlayAvailable;
         }},
        {"Snow/Hard/20 is the end: nothing",
         [](UserData& p) {
             // Last theme and last difficulty together: the wrap has nowhere to go, and it must
             // not start again at WheatField.
             Cleared(p, Theme::Snow, Difficulty::Hard, 20);
             Select(p, Theme::Snow, Difficulty::Hard, 19);
         },
         {},
         [](UserData& p) {
             return !p.GetStageInfo(Theme::WheatField, Difficulty::Hard).isPlayAvailable;
         }},
        {"the next theme already open: no second announcement",
         [](UserData& p) {
             Cleared(p, Theme::WheatField, Difficulty::Easy, 20);
             // Jungle has been played already, so its stage 1 has to stay clear instead of being
             // set back to open.
             Cleared(p, Theme::Jungle, Difficulty::Easy, 3);
             Select(p, Theme::WheatField, Difficulty::Easy, 19);
         },
         {},
         [](UserData& p) {
             return p.GetStageInfo(Theme::Jungle, Difficulty::Easy).stageUnlock[0] == Stage::Clear;
         }},
        {"a chosen index past the list opens nothing",
         [](UserData& p) {
             Cleared(p, Theme::WheatField, Difficulty::Easy, 20);
             // The list has 20 entries, so 25 must be turned away before it is used as an index.
             // It must not pass for the last stage either, although the whole theme is cleared.
             Select(p, Theme::WheatField, Difficulty::Easy, 25);
         },
         {},
         [](UserData& p) {
             return !p.GetStageInfo(Theme::Jungle, Difficulty::Easy).isPlayAvailable;
         }},
    };
    for (const Case& c : cases) {
        UserData p = UserData::NewPlayer();
        c.craft(p);
        // Copied after crafting and before the call, so the comparison below covers only what the
        // call itself did.
        const UserData before = p;
        EXPECT_EQ(StageProgress::UnlockAfterSelected(p), c.opened) << c.name;
        EXPECT_TRUE(c.after(p)) << c.name;
        if (c.opened.kind == Kind::Nothing) {
            EXPECT_EQ(p, before) << c.name << ": nothing opened, nothing changed";
        }
        // Runs on the profile the first call left behind. After stage 6 was opened, for example,
        // it is no longer locked, so the same chosen stage has nothing more to give and no popup
        // would repeat.
        EXPECT_EQ(StageProgress::UnlockAfterSelected(p).kind, Kind::Nothing)
            << c.name << ": a second set-up opens nothing more";
    }
}

TEST(StageProgressTest, EveryStageOfTheGameIsReachedInOrder) {
    // a player who clears the chosen stage, lets the set-up open what follows,
    // takes the unlock popup's button and picks the first open stage
    UserData p = UserData::NewPlayer();
    // Entries read theme/difficulty as numbers. The starting pair is put in by hand because no
    // step ever announces it.
    std::vector<std::string> themesEntered{"0/0"};
    int rides = 0;
    // The limit lies above the expected 300, so a rule that keeps opening stages in a circle ends
    // in a failed check and not in an endless loop.
    for (; rides < 400; ++rides) {
        p.GetCurrentStageInfo().stageUnlock[p.selectedStageIndex] = Stage::Clear;
        const Opened opened = StageProgress::UnlockAfterSelected(p);
        // Only these two kinds move the player elsewhere. After a next stage the same list is
        // searched again, now with its new open entry.
        if (opened.kind == Kind::NextTheme || opened.kind == Kind::NextDifficulty) {
            p.selectedTheme = opened.theme;
            p.selectedDifficultyIndex = opened.difficulty;
            themesEntered.push_back(std::to_string(static_cast<int>(opened.theme)) + "/" +
                                    std::to_string(static_cast<int>(opened.difficulty)));
        }
        const std::vector<Stage>& states = p.GetCurrentStageInfo().stageUnlock;
        // Reads the list of the theme chosen just above; after a change of theme this finds its
        // stage 1 and replaces the old index 19.
        const auto next = std::find(states.begin(), states.end(), Stage::Unlock);
        // No open stage is left once the last theme of the last difficulty is done. The break
        // skips the loop's increment.
        if (next == states.end()) {
            break;
        }
        p.selectedStageIndex = static_cast<int>(next - states.begin());
    }
    // The break comes during the last ride, with rides at 299. 5 themes * 3 difficulties * 20
    // stages make 300.
    EXPECT_EQ(rides + 1, 300);
    // All five themes are passed on one difficulty before the next difficulty begins.
    const std::vector<std::string> order = {"0/0", "1/0", "2/0", "3/0", "4/0", "0/1", "1/1", "2/1",
                                            "3/1", "4/1", "0/2", "1/2", "2/2", "3/2", "4/2"};
    EXPECT_EQ(themesEntered, order);
    for (const auto& byDifficulty : p.stageUnlockInfo) {
        for (const StageInfo& info : byDifficulty) {
            EXPECT_TRUE(info.isPlayAvailable);
            // A full count of 20 everywhere means that no list has a lock left, so no stage was
            // skipped on the way.
            EXPECT_EQ(StageProgress::ClearCount(info), 20);
        }
    }
}

TEST(StageProgressTest, TheStarPicturesCountTheFlagsAndTheReviewIsAskedOnce) {
    using Flags = StageInfo::StarFlags;
    // The number of set flags matters, not their position: {false, true, false} shows one star
    // even though the first flag is missing.
    for (const auto& [flags, shown] : std::vector<std::pair<Flags, int>>{{{false, false, false}, 0},
                                                                         {{false, true, false}, 1},
                                                                         {{true, false, true}, 2},
                                                                         {{true, true, true}, 3}}) {
        EXPECT_EQ(StageProgress::StarsShown(flags), shown);
    }
    struct Review {
        int preference;
        int stage;
        bool ask;
    };
    // Stage 6 and stage 7 mark the edge: the question starts at 7 and holds for later stages. A
    // stored preference of 1 stops it at any of the stages tried.
    for (const Review r : {Review{0, 6, false}, Review{0, 7, true}, Review{0, 19, true},
                           Review{1, 7, false}, Review{1, 19, false}}) {
        EXPECT_EQ(StageProgress::ShouldAskForReview(r.preference, r.stage), r.ask)
            << r.preference << " " << r.stage;
    }
}

TEST(StageProgressTest, TheFrontierCheatClearsOneStageAndOpensTheNext) {
    struct Case {
        const char* name;
        std::function<void(UserData&)> craft;
        bool changed;
        int selected;
        std::vector<Stage> firstStates;  // stages 1-3 afterwards
    };
    const Stage C = Stage::Clear, U = Stage::Unlock, L = Stage::Lock;
    // The frontier is the stage before the first lock. In a fresh profile the lock is at index 1,
    // so entry 0 is cleared, entry 1 opened and the choice moved to 1.
    const std::vector<Case> cases = {
        {"fresh profile", [](UserData&) {}, true, 1, {C, U, L}},
        {"a theme not open yet",
         [](UserData& p) { Select(p, Theme::Jungle, Difficulty::Easy, 0); },
         false,
         0,
         {L, L, L}},
        {"the stage before the lock is cleared already",
         [](UserData& p) { Cleared(p, Theme::WheatField, Difficulty::Easy, 2); },
         true,
         2,
         {C, C, U}},
        {"nothing locked: the last stage is cleared",
         [](UserData& p) {
             // With 19 clear and the last one open there is no lock, so the last stage is the
             // frontier. It is cleared and chosen, and nothing follows it.
             Cleared(p, Theme::WheatField, Difficulty::Easy, 19);
             p.GetCurrentStageInfo().stageUnlock[19] = Stage::Unlock;
         },
         true,
         19,
         {C, C, C}},
    };
    for (const Case& c : cases) {
        UserData p = UserData::NewPlayer();
        c.craft(p);
        const UserData before = p;
        EXPECT_EQ(StageProgress::ClearFrontierStage(p), c.changed) << c.name;
        EXPECT_EQ(p.selectedStageIndex, c.selected) << c.name;
        const StageInfo& info = p.GetCurrentStageInfo();
        // Looks at the first three entries only, enough to see the cleared stage, the opened one
        // and the lock behind it.
        EXPECT_EQ(std::vector<Stage>(info.stageUnlock.begin(), info.stageUnlock.begin() + 3),
                  c.firstStates)
            << c.name;
        // The call may set star flags on the stage, as checked below, but the profile's star total
        // must not follow them.
        EXPECT_EQ(p.star, 0) << c.name << ": no stars are counted";
        EXPECT_EQ(p.gold, 0) << c.name;
        if (!c.changed) {
            EXPECT_EQ(p, before) << c.name;
        }
    }
    // the cleared stage gets all three flags, but a stage cleared by a ride keeps its own
    UserData fresh = UserData::NewPlayer();
    StageProgress::ClearFrontierStage(fresh);
    EXPECT_EQ(fresh.GetCurrentStageInfo().stageStar[0], (StageInfo::StarFlags{true, true, true}));
    UserData ridden = UserData::NewPlayer();
    Cleared(ridden, Theme::WheatField, Difficulty::Easy, 1);
    // One star of three, as an ordinary ride might leave it. The call passes over this stage and
    // must not raise it to the full three.
    ridden.GetCurrentStageInfo().stageStar[0] = {true, false, false};
    StageProgress::ClearFrontierStage(ridden);
    EXPECT_EQ(ridden.GetCurrentStageInfo().stageStar[0],
              (StageInfo::StarFlags{true, false, false}));
}

TEST(StageProgressTest, TheFullClearAndTheResetSetTheWholeProfile) {
    UserData p = UserData::NewPlayer();
    // Starting values other than zero, so that adding and setting give different results: 37 plus
    // the full amount would be 937.
    p.star = 37;
    p.gold = 5;
    p.isPackageBuy = true;
    StageProgress::ClearAllStages(p);
    // 15 theme and difficulty pairs * 20 stages * 3 stars make 900.
    EXPECT_EQ(p.star, 900) << "set, not added";
    EXPECT_EQ(p.gold, 5) << "no gold is paid";
    for (const auto& byDifficulty : p.stageUnlockInfo) {
        for (const StageInfo& info : byDifficulty) {
            EXPECT_TRUE(info.isPlayAvailable);
            // Comparing with a whole vector checks the length as well: exactly 20 entries, each
            // clear.
            EXPECT_EQ(info.stageUnlock, std::vector<Stage>(20, Stage::Clear));
            EXPECT_EQ(info.stageStar, std::vector<StageInfo::StarFlags>(
                                          20, StageInfo::StarFlags{true, true, true}));
        }
    }
    // Touches bikes, cash and the choice on top of the cleared stages, so the reset has something
    // to undo in each of these places.
    p.bikeEngineLevel[3] = 4;
    p.bikeUnlock[5] = true;
    p.cash = 9;
    Select(p, Theme::Lava, Difficulty::Hard, 12);
    StageProgress::ResetToNewPlayer(p);
    UserData expected = UserData::NewPlayer();
    expected.isPackageBuy = true;  // not part of the progress
    // Compares the whole profile with a new one, so a field the reset forgets shows up here. The
    // bought package is the one value set to differ.
    EXPECT_EQ(p, expected);
}

}  // namespace
