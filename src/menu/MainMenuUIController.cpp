#include "menu/MainMenuUIController.h"

#include "app/AudioManager.h"
#include "app/SceneLoader.h"
#include "engine/ui/Button.h"
#include "services/MoreGamesUIController.h"

VONDREL_REGISTER(MainMenuUIController) {
    cls.Field("playButton", &MainMenuUIController::playButton)
        .Method("OnClickPlay", &MainMenuUIController::OnClickPlay);
}

void MainMenuUIController::Awake() {
    instance = this;
}

void MainMenuUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void MainMenuUIController::OnEnable() {
    if (!bound_ && playButton != nullptr) {
        bound_ = true;
        playButton->onClick.AddListener([this] { OnClickPlay(); });
    }
    if (!moreGamesAsked_) {
        // until the garage is built, the menu's first showing lets the page try to open
        moreGamesAsked_ = true;
        MoreGamesUIController::OpenOnMenuShow();
    }
}

void MainMenuUIController::OnClickPlay() {
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->ChangeInGameScene();
    }
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_button", 1.0f, false);
}
