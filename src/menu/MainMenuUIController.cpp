/*
 * Opens the stage select from the play button unless the current bike is locked, and warns once a
 * run when progress cannot be stored. Awake publishes the static instance through which other menu
 * controllers reach the play button, and OnDestroy withdraws it.
 */
#include "menu/MainMenuUIController.h"

#include "app/AudioManager.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "menu/StageSelectUIController.h"

VONDREL_REGISTER(MainMenuUIController) {
    cls.Field("playButton", &MainMenuUIController::playButton)
        .Field("storeNotice", &MainMenuUIController::storeNotice)
        .Method("OnClickPlay", &MainMenuUIController::OnClickPlay);
}

void MainMenuUIController::Awake() {
    instance = this;
    if (storeNotice == nullptr) {
        return;
    }
    // told once a run: the log said why when the store was opened
    const bool show =
        !storeNoticeShown && engine::PlayerPrefs::access() != engine::PlayerPrefs::Access::Writable;
    // This also hides the notice when it is not needed, whatever the scene had set. The shown flag
    // is static, so it outlasts this object when the menu is loaded again.
    storeNotice->SetActive(show);
    if (show) {
        storeNoticeShown = true;
        engine::Debug::LogWarning("menu: the player is told that progress cannot be kept (" +
                                  engine::PlayerPrefs::problem() + ")");
    }
}

void MainMenuUIController::OnDestroy() {
    // A newer menu may have put itself here in its own Awake; the old one must not clear that.
    if (instance == this) {
        instance = nullptr;
    }
}

void MainMenuUIController::OnEnable() {
    // bound_ is set only once a button exists, so an enable without one leaves the wiring to a
    // later enable.
    if (!bound_ && playButton != nullptr) {
        bound_ = true;
        playButton->onClick.AddListener([this] { OnClickPlay(); });
    }
}

void MainMenuUIController::OnClickPlay() {
    // the garage can page to a bike that is not owned yet; it is not ridden before it is unlocked
    if (const UserData* profile = UserData::Instance();
        profile != nullptr && !profile->bikeUnlock[static_cast<size_t>(profile->currentBikeType)]) {
        engine::Debug::Log("MainMenuUIController: the bike in front is locked");
        return;
    }
    if (StageSelectUIController* stages = StageSelectUIController::Instance()) {
        stages->SetOnPopupUI();
    }
    // The sound also plays when there is no stage select to open.
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_button", 1.0f, false);
}
