/*
 * Draws one stage button by switching game objects on and off. Initalize writes the number and
 * hands the state to one of three methods, each of which goes through ShowOnly; the cleared one
 * also sets the stars. The state is not stored: shownState and shownStars read it back from the
 * active flags.
 */
#include "menu/StageButtonController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/StageProgress.h"

VONDREL_REGISTER(StageButtonController) {
    cls.Field("lockButtonImage", &StageButtonController::lockButtonImage)
        .Field("unlockButtonImage", &StageButtonController::unlockButtonImage)
        .Field("clearButtonImage", &StageButtonController::clearButtonImage)
        .Field("lockStageIndex", &StageButtonController::lockStageIndex)
        .Field("unlockStageIndex", &StageButtonController::unlockStageIndex)
        .Field("clearButtonIndex", &StageButtonController::clearButtonIndex)
        .Field("stars", &StageButtonController::stars);
}

namespace {
void Show(const engine::Image* image, bool show) {
    if (image != nullptr) {
        image->gameObject()->SetActive(show);
    }
}
bool Shown(const engine::Image* image) {
    return image != nullptr && image->gameObject()->activeSelf();
}
}  // namespace

void StageButtonController::Initalize(int index, Stage state, bool isStarOne, bool isStarTwo,
                                      bool isStarThree) {
    // Stage indices start at 0 and the labels at 1, so index 0 reads "1". All three looks get the
    // number, whichever one is shown.
    const std::string number = std::to_string(index + 1);
    for (engine::Text* label : {lockStageIndex, unlockStageIndex, clearButtonIndex}) {
        if (label != nullptr) {
            label->text = number;
        }
    }
    switch (state) {
        case Stage::Clear:
            StageClear(isStarOne, isStarTwo, isStarThree);
            break;
        case Stage::Lock:
            StageLock();
            break;
        case Stage::Unlock:
            StageUnlock();
            break;
    }
}

// Only the look passed in stays on; a null look hides all those that are assigned.
void StageButtonController::ShowOnly(const engine::Image* look) {
    Show(lockButtonImage, look == lockButtonImage);
    Show(unlockButtonImage, look == unlockButtonImage);
    Show(clearButtonImage, look == clearButtonImage);
}

void StageButtonController::StageUnlock() {
    ShowOnly(unlockButtonImage);
}

void StageButtonController::StageLock() {
    ShowOnly(lockButtonImage);
}

void StageButtonController::StageClear(bool isStarOne, bool isStarTwo, bool isStarThree) {
    ShowOnly(clearButtonImage);
    // Flags {true, false, true} count 2, so stars[0] and stars[1] show and stars[2] is hidden.
    const int shown = StageProgress::StarsShown({isStarOne, isStarTwo, isStarThree});
    for (size_t i = 0; i < stars.size(); ++i) {
        Show(stars[i], static_cast<int>(i) < shown);
    }
}

Stage StageButtonController::shownState() const {
    if (Shown(clearButtonImage)) {
        return Stage::Clear;
    }
    return Shown(unlockButtonImage) ? Stage::Unlock : Stage::Lock;
}

// The star pictures keep their active flags when the look changes to locked or open, so they count
// only under the cleared look.
int StageButtonController::shownStars() const {
    int n = 0;
    for (const engine::Image* star : stars) {
        n += Shown(star) ? 1 : 0;
    }
    return shownState() == Stage::Clear ? n : 0;
}
