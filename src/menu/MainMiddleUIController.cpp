/*
 * Keeps the garage view in step with the profile's current bike and handles paging, unlocking and
 * play. ChangeBikePage is the central refresh: it picks one of the play, lock and buy buttons from
 * ownership and stars, and updates the name, dots, hint marker and upgrade bar to match. The
 * arrows page the row of bikes and then call it, while UnlockCurrentBike changes the ownership
 * flag, updates just the affected widgets and saves. The upgrade bar, the top bar and the menu's
 * play button belong to other controllers, which are looked up at each use and may be absent.
 */
#include "menu/MainMiddleUIController.h"

#include <string>

#include "app/AudioManager.h"
#include "app/LocalizationTextSetting.h"
#include "data/Constants.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/BikeCarousel.h"
#include "menu/BikeViewTouchController.h"
#include "menu/MainBottomUIController.h"
#include "menu/MainMenuUIController.h"
#include "menu/MainTopUIController.h"
#include "menu/StageSelectUIController.h"
#include "services/GPGSAchievement.h"
#include "services/MoreGamesUIController.h"

VONDREL_REGISTER(MainMiddleUIController) {
    cls.Field("leftArrowButton", &MainMiddleUIController::leftArrowButton)
        .Field("rightArrowButton", &MainMiddleUIController::rightArrowButton)
        .Field("playButton", &MainMiddleUIController::playButton)
        .Field("lockButton", &MainMiddleUIController::lockButton)
        .Field("buyButton", &MainMiddleUIController::buyButton)
        .Field("unlockAvaliableImage", &MainMiddleUIController::unlockAvaliableImage)
        .Field("bikeNameText", &MainMiddleUIController::bikeNameText)
        .Field("bikePageImage", &MainMiddleUIController::bikePageImage)
        .Field("bikeUnlockStarText", &MainMiddleUIController::bikeUnlockStarText)
        .Field("upgradeUnlockPanel", &MainMiddleUIController::upgradeUnlockPanel)
        .Field("upgradeUnlockPanelText", &MainMiddleUIController::upgradeUnlockPanelText)
        .Field("bikeCollection", &MainMiddleUIController::bikeCollection)
        .Field("bikeCollectionController", &MainMiddleUIController::bikeCollectionController);
}

namespace {

void PlaySound(const char* path) {
    AudioManager::GetSharedInstance()->PlaySimpleSound(path, 1.0f, false);
}

void Show(engine::Button* button, bool on) {
    if (button != nullptr) {
        button->gameObject()->SetActive(on);
    }
}

// the menu's PLAY rides the bike in front, which a locked bike must not
void AllowRide(bool owned) {
    // This is the button held by MainMenuUIController, reached through its own field and not
    // through playButton of this class. It stays visible and only stops reacting, whereas Show
    // hides a button.
    if (MainMenuUIController* menu = MainMenuUIController::Instance()) {
        if (menu->playButton != nullptr) {
            menu->playButton->interactable = owned;
        }
    }
}

// Collects the star threshold of each bike, indexed by its BikeType value, in the form HintBike
// takes.
BikeCarousel::ByBike<std::int32_t> Thresholds() {
    BikeCarousel::ByBike<std::int32_t> need{};
    for (int k = 0; k < BikeCarousel::bikeCount; ++k) {
        need[static_cast<size_t>(k)] =
            UserConfig::GetConfigBikeUnlockStar(static_cast<UserConfig::BikeType>(k));
    }
    return need;
}

}  // namespace

void MainMiddleUIController::OnEnable() {
    // The first enable draws the page and adds the listeners; a repeat would bind each button
    // twice, and one arrow press would then be handled twice.
    if (bound_) {
        return;
    }
    bound_ = true;
    if (bikeCollectionController != nullptr) {
        bikeCollectionController->CameraReset();
    }
    ChangeBikePage();
    // Buttons missing from the scene are skipped, so a partly filled menu still works.
    const auto bind = [](engine::Button* button, std::function<void()> action) {
        if (button != nullptr) {
            button->onClick.AddListener(std::move(action));
        }
    };
    bind(leftArrowButton, [this] { OnClickLeftArrow(); });
    bind(rightArrowButton, [this] { OnClickRightArrow(); });
    bind(playButton, [this] { OnClickPlay(); });
    bind(buyButton, [this] { UnlockCurrentBike(); });
    if (unlockAvaliableImage != nullptr) {
        // the marker beats gently so it is seen; a tween of its scale leaves its place alone
        engine::Tweens::Scale(unlockAvaliableImage->transform(), glm::vec3(1.2f), 0.45f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
    }
    // once a launch, never on the first menu after installation
    MoreGamesUIController::OpenOnMenuShow();
}

void MainMiddleUIController::ChangeBikePage() {
    const UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return;
    }
    const int b = static_cast<int>(profile->currentBikeType);
    const std::int32_t need = UserConfig::GetConfigBikeUnlockStar(profile->currentBikeType);
    CheckAvaliableBike();
    MainBottomUIController* bar = MainBottomUIController::Instance();
    if (bar != nullptr) {
        bar->ComponentnContentAnimation();
    }
    if (bikeNameText != nullptr) {
        bikeNameText->ChangeKey(BikeCarousel::BikeNameKey(b));
    }
    // The dot whose index equals the bike's is white and the rest take the inactive colour, so the
    // dots must stand in BikeType order.
    for (size_t i = 0; i < bikePageImage.size(); ++i) {
        if (bikePageImage[i] != nullptr) {
            bikePageImage[i]->color =
                static_cast<int>(i) == b ? engine::Color::White() : Constants::uiNoneActiveColor;
        }
    }
    // A single value decides all three buttons, so they cannot contradict each other. For a bike
    // that needs 40 stars and is not owned, 39 stars give Lock and 40 give Buy; once it is owned,
    // Play is shown.
    const BikeCarousel::BikeButton shown =
        BikeCarousel::ButtonFor(profile->bikeUnlock[static_cast<size_t>(b)], profile->star, need);
    Show(playButton, shown == BikeCarousel::BikeButton::Play);
    Show(lockButton, shown == BikeCarousel::BikeButton::Lock);
    Show(buyButton, shown == BikeCarousel::BikeButton::Buy);
    AllowRide(shown == BikeCarousel::BikeButton::Play);
    if (shown == BikeCarousel::BikeButton::Buy && bikeUnlockStarText != nullptr) {
        bikeUnlockStarText->text = std::to_string(need);
    }
    // The panel covers the bar for both Lock and Buy, since upgrades are for owned bikes only.
    if (upgradeUnlockPanel != nullptr) {
        upgradeUnlockPanel->SetActive(shown != BikeCarousel::BikeButton::Play);
    }
    // The bar's figures are refreshed only for an owned bike; otherwise the panel lies over them
    // and its text is filled in instead.
    if (shown == BikeCarousel::BikeButton::Play) {
        if (bar != nullptr) {
            bar->PrintUpgradeData();
        }
    } else if (upgradeUnlockPanelText != nullptr) {
        // The key is set first, then the * in its text is replaced by the threshold, so a
        // threshold of 40 puts 40 in the sentence.
        upgradeUnlockPanelText->ChangeKey("Unlock_Info");
        upgradeUnlockPanelText->SetReplacedText("*", std::to_string(need));
    }
}

void MainMiddleUIController::CheckAvaliableBike() {
    const UserData* profile = UserData::Instance();
    if (profile == nullptr || unlockAvaliableImage == nullptr) {
        return;
    }
    const int b = static_cast<int>(profile->currentBikeType);
    // A negative result means there is no bike to hint at. Otherwise the marker goes to the side
    // on which that bike lies: from bike 2, a hint at bike 5 uses the right arrow and one at bike
    // 1 the left.
    const int k = BikeCarousel::HintBike(b, profile->star, profile->bikeUnlock, Thresholds());
    engine::GameObject* marker = unlockAvaliableImage->gameObject();
    engine::Button* arrow = k < 0 ? nullptr : (k > b ? rightArrowButton : leftArrowButton);
    // This covers both no hint and an arrow missing from the scene; the marker is hidden, so it
    // does not linger from the previous bike.
    if (arrow == nullptr) {
        marker->SetActive(false);
        return;
    }
    // The marker changes parent before it is placed, because its anchored position counts from the
    // parent.
    marker->transform()->SetParent(arrow->transform(), false);
    unlockAvaliableImage->anchoredPosition = glm::vec2(hintX, hintY);
    marker->SetActive(true);
}

void MainMiddleUIController::ReportAchievement() {
    const UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return;
    }
    // A bike without an achievement gives null, and then nothing is logged or reported.
    if (const char* achievement =
            BikeCarousel::AchievementFor(static_cast<int>(profile->currentBikeType))) {
        engine::Debug::Log(std::string("GPGSAchievement.") + achievement);
        GPGSAchievement::GetOrCreate()->ReportBike(static_cast<int>(profile->currentBikeType));
    }
}

void MainMiddleUIController::UnlockCurrentBike() {
    UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return;
    }
    const auto b = static_cast<size_t>(profile->currentBikeType);
    const std::int32_t need = UserConfig::GetConfigBikeUnlockStar(profile->currentBikeType);
    // Exactly the threshold is enough. A bike already owned stops here too, so a second press
    // neither reports the achievement nor saves again.
    if (profile->star < need || profile->bikeUnlock[b]) {
        return;
    }
    ReportAchievement();
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainStarText();
    }
    // The buttons are switched directly, without ChangeBikePage, which would also slide the
    // upgrade bar in again although the bike has not changed.
    Show(playButton, true);
    Show(buyButton, false);
    AllowRide(true);
    // Must be set before CheckAvaliableBike and SaveData below: the first reads the flags to
    // choose the next hint, and the second stores them. The star count is left as it is.
    profile->bikeUnlock[b] = true;
    engine::Debug::Log("MainMiddleUIController: " + BikeCarousel::BikeNameKey(static_cast<int>(b)) +
                       " unlocked with " + std::to_string(profile->star) + " stars");
    if (upgradeUnlockPanel != nullptr) {
        upgradeUnlockPanel->SetActive(false);
    }
    CheckAvaliableBike();
    if (MainBottomUIController* bar = MainBottomUIController::Instance()) {
        bar->PrintUpgradeData();
    }
    UserData::SaveData(false, false);
    PlaySound("Sounds/UI/sfx_unlock");
}

void MainMiddleUIController::OnClickLeftArrow() {
    BikeViewTouchController* row = bikeCollectionController;
    // A press is ignored while the row is being touched or is already paging, so two movements
    // cannot overlap.
    if (row == nullptr || row->GetIsTouch() || row->GetIsPage()) {
        return;
    }
    row->GetStartBikePosition();
    PlaySound("Sounds/UI/sfx_button");
    row->PageLeft();
    // Comes after the paging call, because it draws whatever bike the profile names as current at
    // that moment.
    ChangeBikePage();
}

void MainMiddleUIController::OnClickRightArrow() {
    BikeViewTouchController* row = bikeCollectionController;
    // The same guard and the same order of calls as for the left arrow; only the direction
    // differs, so a change to one belongs in the other.
    if (row == nullptr || row->GetIsTouch() || row->GetIsPage()) {
        return;
    }
    row->GetStartBikePosition();
    PlaySound("Sounds/UI/sfx_button");
    row->PageRight();
    ChangeBikePage();
}

// Ownership is settled beforehand: ChangeBikePage and UnlockCurrentBike show this button only for
// an owned bike.
void MainMiddleUIController::OnClickPlay() {
    if (StageSelectUIController* stages = StageSelectUIController::Instance()) {
        stages->SetOnPopupUI();
    }
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->PlayRewardParticle(false);
    }
    PlaySound("Sounds/UI/sfx_button");
}
