/*
 * Sizes both per-stage vectors from the stage count; zero or a negative count gives empty vectors,
 * while stageNum keeps the number passed in.
 */
#include "data/StageInfo.h"

StageInfo::StageInfo(UserConfig::GameTheme theme_, UserConfig::GameDifficulty difficulty_,
                     std::int32_t stageNum_)
    : theme(theme_),
      difficulty(difficulty_),
      stageNum(stageNum_),
      stageUnlock(static_cast<size_t>(stageNum_ > 0 ? stageNum_ : 0), Stage::Lock),
      stageStar(static_cast<size_t>(stageNum_ > 0 ? stageNum_ : 0), StarFlags{}),
      isPlayAvailable(false) {}
