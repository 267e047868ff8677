/*
 * Logs the requested stage and passes the two registered numbers to the session; theme, difficulty
 * and index reach only the log line.
 */
#include "ride/BackgroundManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "ride/InGameManager.h"

VONDREL_REGISTER(BackgroundManager) {
    cls.Field("gameTime", &BackgroundManager::gameTime)
        .Field("stageLength", &BackgroundManager::stageLength);
}

void BackgroundManager::Awake() {
    instance = this;
}

void BackgroundManager::OnDestroy() {
    // Another copy may have woken since and taken the pointer, which must then survive this one's
    // destruction.
    if (instance == this) {
        instance = nullptr;
    }
}

void BackgroundManager::GenerateBackground(UserConfig::GameTheme theme,
                                           UserConfig::GameDifficulty difficulty, int stageIndex) {
    engine::Debug::Log(
        "BackgroundManager.GenerateBackground(" + std::to_string(static_cast<int>(theme)) + ", " +
        std::to_string(static_cast<int>(difficulty)) + ", " + std::to_string(stageIndex) + ")");
    // Without a running session the numbers go nowhere and only the log line remains.
    if (InGameManager* manager = InGameManager::Instance()) {
        manager->SetCurrentStageInfo(gameTime, stageLength);
    }
}
