#pragma once
// The stage builder. Until the stage assembly is built this stand-in holds only
// what the session calls: GenerateBackground logs the stage it was asked for
// and hands the session the time limit and length set on it; it builds no
// track.

#include "data/UserConfig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class BackgroundManager : public engine::Component {
    VONDREL_CLASS(BackgroundManager)
    static BackgroundManager* Instance() { return instance; }

    /// Builds the stage and calls InGameManager::SetCurrentStageInfo once.
    void GenerateBackground(UserConfig::GameTheme theme, UserConfig::GameDifficulty difficulty,
                            int stageIndex);

    /// Seconds on the clock and units to the end point of the stage handed to the session.
    float gameTime = 60.0f;
    float stageLength = 1000.0f;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline BackgroundManager* instance = nullptr;
};
