/*
 * Wires a debug panel's buttons to actions that change the user profile directly. A click passes
 * through the wrapper made by Bind, which checks the debug mode and the profile, runs the action
 * and then saves. The actions refresh the menu controllers that show the changed values, skipping
 * a controller that has no instance. They use the profile without checking it, so a call that does
 * not come through Bind needs an existing profile and does its own saving.
 */
#include "menu/CheatController.h"

#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "menu/BikeViewTouchController.h"
#include "menu/MainBottomUIController.h"
#include "menu/MainMiddleUIController.h"
#include "menu/MainTopUIController.h"
#include "menu/StageProgress.h"
#include "menu/StageSelectUIController.h"

VONDREL_REGISTER(CheatController) {
    cls.Field("addGoldButton", &CheatController::addGoldButton)
        .Field("addCashButton", &CheatController::addCashButton)
        .Field("addStarButton", &CheatController::addStarButton)
        .Field("stageClearButton", &CheatController::stageClearButton)
        .Field("dataResetButton", &CheatController::dataResetButton);
}

namespace {

void RefreshUpgradeBar() {
    if (MainBottomUIController* bar = MainBottomUIController::Instance()) {
        bar->PrintUpgradeData();
    }
}
void RefreshBikePage() {
    if (MainMiddleUIController* garage = MainMiddleUIController::Instance()) {
        garage->ChangeBikePage();
    }
}

void SaveLocally() {
    UserData::SaveData(false, false);
}

}  // namespace

void CheatController::OnEnable() {
    if (!engine::Application::isDebug()) {
        gameObject()->SetActive(false);  // a player's build has no free currency
        return;
    }
    // Enabling the panel again must not add second listeners, or one click would add the gold
    // twice.
    if (bound_) {
        return;
    }
    bound_ = true;
    Bind(addGoldButton, &CheatController::AddGold);
    Bind(addCashButton, &CheatController::AddCash);
    Bind(addStarButton, &CheatController::AddStars);
    Bind(stageClearButton, &CheatController::StageAllClear);
    Bind(dataResetButton, &CheatController::ResetAndRefresh);
}

// Button and action are captured as a pair, so one wrapper serves all the buttons; a button not
// set in the scene is skipped.
void CheatController::Bind(engine::Button* button, void (CheatController::*action)()) {
    if (button == nullptr) {
        return;
    }
    button->onClick.AddListener([this, action] {
        // Checked at every click, because the profile may be absent then even if the panel was
        // bound earlier.
        if (!engine::Application::isDebug() || UserData::Instance() == nullptr) {
            return;
        }
        (this->*action)();
        // Saving follows the action, so the saved profile already contains the change.
        SaveLocally();
    });
}

void CheatController::AddGold() {
    UserData::Instance()->gold += addedGold;
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainGoldText();
    }
    // The bar's price state depends on the gold, so an upgrade shown as too expensive may now be
    // affordable.
    RefreshUpgradeBar();
}

void CheatController::AddCash() {
    UserData::Instance()->cash += addedCash;
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainCashText();
    }
    RefreshUpgradeBar();
}

void CheatController::AddStars() {
    UserData::Instance()->star += addedStars;
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainStarText();
    }
    RefreshBikePage();  // a bike may have become buyable
}

// The star count is printed after the stages are cleared, since clearing them changes it; the
// stage list is then set up again from the same profile.
void CheatController::StageAllClear() {
    StageProgress::ClearAllStages(*UserData::Instance());
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainStarText();
    }
    if (StageSelectUIController* stages = StageSelectUIController::Instance()) {
        stages->StageSetUp();
    }
}

// Stored preferences and the profile in memory are separate, so both are reset: deleting only the
// first would leave the old gold and stars in use. The displays are refreshed after the profile,
// because they would otherwise show the old values again.
void CheatController::DataReset() {
    // the managers keep the settings they hold in memory until the next launch
    engine::PlayerPrefs::DeleteAll();
    // Writes the deletion out at once instead of leaving it for a later save.
    engine::PlayerPrefs::Save();
    StageProgress::ResetToNewPlayer(*UserData::Instance());
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainGoldText();
        top->RemainCashText();
        top->RemainStarText();
    }
    RefreshBikePage();
    RefreshUpgradeBar();
    if (StageSelectUIController* stages = StageSelectUIController::Instance()) {
        stages->StageSetUp();
    }
    // the row of bikes back to its first layout, Reitwagen in front
    if (MainMiddleUIController* garage = MainMiddleUIController::Instance()) {
        if (garage->bikeCollectionController != nullptr) {
            // PageReset also stops a page movement still running and clears its flags, so the
            // garage takes input again after a reset in mid-turn.
            garage->bikeCollectionController->PageReset();
        }
    }
}

void CheatController::ResetAndRefresh() {
    DataReset();
    RefreshUpgradeBar();
}
