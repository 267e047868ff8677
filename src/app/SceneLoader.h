#pragma once
// Every change between the four scenes goes through here. The changes run as
// routines on this persistent object and wait in game time, so callers set the
// time scale back to 1 before leaving a paused screen. A second loader placed in
// a later scene destroys itself.

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"

class SceneLoader : public engine::SceneSingleton<SceneLoader, engine::OnDuplicate::DestroySelf> {
    VONDREL_CLASS(SceneLoader)

    static constexpr const char* kIntroScene = "Scenes/CiScene";
    static constexpr const char* kMenuScene = "Scenes/MenuScene";
    static constexpr const char* kLoadingScene = "Scenes/LoadingScene";
    static constexpr const char* kRideScene = "Scenes/InGameScene";

    /// 1 s, then the menu.
    void CIToMainScene();
    /// The loading scene, 0.5 s, then the ride.
    void ChangeInGameScene();
    /// The loading scene, 0.5 s, the menu, 0.1 s, then stage select unless isUpgrade.
    void ChangeMainMenuScene(bool isUpgrade);
    /// The ride again at once, without the loading scene.
    void ReloadInGameScene();
    /// The loading scene, 0.5 s, then the named scene.
    void ChangeScene(const std::string& nextSceneName);
    /// 1 s, then the intro scene.
    void MainToCIScene();

    void Awake() override;

private:
    engine::Routine LoadAfter(float wait, std::string scene);
    engine::Routine ThroughLoading(std::string scene, bool openStageSelect);
};
