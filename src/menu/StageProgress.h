#pragma once
// How stage progress turns into access, as plain functions on the profile: the
// clear count, the next stage, theme or difficulty opened from the last chosen
// stage, the debug clears, and what a stage button shows. The stage select
// panel wires these to its widgets.

#include "data/StageInfo.h"
#include "data/UserConfig.h"

class UserData;

namespace StageProgress {

using Theme = UserConfig::GameTheme;
using Difficulty = UserConfig::GameDifficulty;

/// What one set-up of the stage select opened.
struct Opened {
    enum class Kind {
        Nothing,
        NextStage,       ///< the stage after the chosen one, in the same theme
        NextTheme,       ///< stage 1 of the next theme at the same difficulty
        NextDifficulty,  ///< stage 1 of WheatField at the next difficulty
    };
    Kind kind = Kind::Nothing;
    /// The theme and difficulty that were opened (NextTheme, NextDifficulty).
    Theme theme = Theme::WheatField;
    Difficulty difficulty = Difficulty::Easy;

    bool operator==(const Opened&) const = default;
};

/// The stages before the first locked one (all of them when none is locked).
int ClearCount(const StageInfo& info);

/// Opens what the cleared selected stage leads to, at most one step.
Opened UnlockAfterSelected(UserData& profile);

/// A stage can be started unless it is locked (a cleared one can be ridden again).
bool CanPlay(const StageInfo& info, int index);

/// The star pictures a cleared stage shows: how many flags are set, not which.
int StarsShown(const StageInfo::StarFlags& flags);

/// Once per installation, from the first set-up whose chosen stage is the 8th or later.
bool ShouldAskForReview(int isReviewPreference, int selectedStageIndex);

/// The debug clear of the shown theme and difficulty's frontier stage. False
/// (and nothing changed) when that theme and difficulty is not open yet.
bool ClearFrontierStage(UserData& profile);

/// The debug clear of everything: every theme and difficulty open, every stage
/// cleared with its three stars, and the star total set to match.
void ClearAllStages(UserData& profile);

/// The debug reset: a new player's currencies, bikes, levels, selection and stages.
void ResetToNewPlayer(UserData& profile);

}  // namespace StageProgress
