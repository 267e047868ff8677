#pragma once
// One stage button of the stage select: the locked, open or cleared look (only
// one shows), the stage number in each, and on the cleared look as many star
// pictures as missions the stage has achieved.

#include <vector>

#include "data/Stage.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class StageButtonController : public engine::Component {
    VONDREL_CLASS(StageButtonController)

    engine::Image* lockButtonImage = nullptr;
    engine::Image* unlockButtonImage = nullptr;
    engine::Image* clearButtonImage = nullptr;
    /// The stage number inside each look.
    engine::Text* lockStageIndex = nullptr;
    engine::Text* unlockStageIndex = nullptr;
    engine::Text* clearButtonIndex = nullptr;
    /// The star pictures of the cleared look, in order.
    std::vector<engine::Image*> stars;

    /// Shows stage index + 1 in the look that state asks for.
    void Initalize(int index, Stage state, bool isStarOne, bool isStarTwo, bool isStarThree);
    void StageUnlock();
    void StageLock();
    /// The first n star pictures show, n being how many flags are set.
    void StageClear(bool isStarOne, bool isStarTwo, bool isStarThree);

    /// The look on show, for tests and the trace (Lock when none is set up yet).
    Stage shownState() const;
    int shownStars() const;

private:
    void ShowOnly(const engine::Image* look);
};
