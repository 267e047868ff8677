/*
 * Turns each scene change into a coroutine on this object, or a direct load for the ride's
 * restart. LoadAfter waits and then loads; ThroughLoading shows the loading scene first and can
 * open stage select at the end. The object outlives scene loads, which lets a routine carry on
 * after the scene that started it is gone.
 */
#include "app/SceneLoader.h"

#include "engine/core/SceneManager.h"
#include "menu/StageSelectUIController.h"

using engine::SceneManager;

VONDREL_REGISTER(SceneLoader) {}

void SceneLoader::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void SceneLoader::CIToMainScene() {
    StartCoroutine(LoadAfter(1.0f, kMenuScene));
}
void SceneLoader::MainToCIScene() {
    StartCoroutine(LoadAfter(1.0f, kIntroScene));
}
void SceneLoader::ChangeInGameScene() {
    StartCoroutine(ThroughLoading(kRideScene, false));
}
void SceneLoader::ChangeScene(const std::string& nextSceneName) {
    StartCoroutine(ThroughLoading(nextSceneName, false));
}
void SceneLoader::ChangeMainMenuScene(bool isUpgrade) {
    StartCoroutine(ThroughLoading(kMenuScene, !isUpgrade));
}
void SceneLoader::ReloadInGameScene() {
    SceneManager::LoadScene(kRideScene);
}

engine::Routine SceneLoader::LoadAfter(float wait, std::string scene) {
    co_await engine::WaitForSeconds{wait};
    SceneManager::LoadScene(scene);
}

// The name is taken by value, so the coroutine keeps its own copy across the waits.
engine::Routine SceneLoader::ThroughLoading(std::string scene, bool openStageSelect) {
    SceneManager::LoadScene(kLoadingScene);
    co_await engine::WaitForSeconds{0.5f};
    SceneManager::LoadScene(scene);
    if (!openStageSelect) {
        co_return;
    }
    co_await engine::WaitForSeconds{0.1f};
    if (StageSelectUIController* stageSelect = StageSelectUIController::Instance()) {
        stageSelect->SetOnPopupUI();
    }
}
