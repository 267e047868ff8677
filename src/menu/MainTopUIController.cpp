/*
 * Fills the bar's currency labels from UserData, wires its buttons to the other menu panels and
 * carries a rewarded video from request to payout. The first enable sets up labels, listeners and
 * music, and bound_ keeps later enables from doing it twice. For a video, OnClickReward raises the
 * loading overlay and hands AdmobManager three static callbacks. OnVideoRewarded leads to
 * GrantAdReward, which pays the amount held in VondrelManager, saves, and leaves the popup to a
 * coroutine. The overlay comes down through the closed or failed callback, not through the grant.
 */
#include "menu/MainTopUIController.h"

#include <string>

#include "app/AudioManager.h"
#include "app/LoadingUIController.h"
#include "app/LocalizationTextSetting.h"
#include "app/VondrelManager.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/AdRewardUIController.h"
#include "menu/MainBottomUIController.h"
#include "menu/SettingUIController.h"
#include "menu/ShopUIController.h"
#include "screens/PopupFunctionController.h"
#include "services/AdmobManager.h"
#include "services/GPGSAchievement.h"
#include "services/MoreGamesUIController.h"

VONDREL_REGISTER(MainTopUIController) {
    cls.Field("goldText", &MainTopUIController::goldText)
        .Field("cashText", &MainTopUIController::cashText)
        .Field("starText", &MainTopUIController::starText)
        .Field("goldButton", &MainTopUIController::goldButton)
        .Field("cashButton", &MainTopUIController::cashButton)
        .Field("shopButton", &MainTopUIController::shopButton)
        .Field("rewardButton", &MainTopUIController::rewardButton)
        .Field("settingButton", &MainTopUIController::settingButton)
        .Field("moregameButton", &MainTopUIController::moregameButton)
        .Field("archievementButton", &MainTopUIController::archievementButton)
        .Field("rewardParticleSystem", &MainTopUIController::rewardParticleSystem)
        .Field("adButtonRewardText", &MainTopUIController::adButtonRewardText);
}

namespace {

void ButtonSound() {
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_button", 1.0f, false);
}

// A label not wired in the scene is skipped, so the refreshes need no null checks of their own.
void ShowNumber(engine::Text* label, std::int32_t value) {
    if (label != nullptr) {
        label->text = std::to_string(value);
    }
}

// the overlay outlives the menu: it must not stay up when an answer comes after the bar went
void HideLoadingOverlay() {
    if (LoadingUIController* loading = LoadingUIController::Instance()) {
        loading->SetOnOffUI(false);
    }
}

// prices may have become affordable
void PrintUpgradeData() {
    if (MainBottomUIController* bar = MainBottomUIController::Instance()) {
        bar->PrintUpgradeData();
    }
}

}  // namespace

void MainTopUIController::Awake() {
    // Applies to the whole application, not just to this bar.
    engine::Application::SetTargetFrameRate(60);
    PopupFunctionController::Initialize();
}

void MainTopUIController::OnEnable() {
    // Enabling the object again must not add the listeners a second time: one click would then run
    // its action twice, and the music would be started again.
    if (bound_) {
        return;
    }
    bound_ = true;
    GetAdButtonRewardText();
    RemainGoldText();
    RemainCashText();
    RemainStarText();
    BindButtons();
    AudioManager::GetSharedInstance()->PlayBGM(0, 1.0f);
}

void MainTopUIController::BindButtons() {
    // Takes the action by value and moves it into the listener list; a button left unassigned in
    // the scene simply gets no listener.
    const auto bind = [](engine::Button* button, std::function<void()> action) {
        if (button != nullptr) {
            button->onClick.AddListener(std::move(action));
        }
    };
    // Only the gold button passes true and lands on the gold packs; the cash and shop buttons both
    // pass false and open the shop at the same place.
    bind(goldButton, [this] {
        OnClickGoShop(true);
        ButtonSound();
    });
    bind(cashButton, [this] {
        OnClickGoShop(false);
        ButtonSound();
    });
    bind(shopButton, [this] {
        OnClickGoShop(false);
        ButtonSound();
    });
    bind(rewardButton, [this] { OnClickReward(); });
    bind(settingButton, [this] {
        if (SettingUIController* settings = SettingUIController::Instance()) {
            settings->SetOnPopupUI();
        }
        // Hides the sparkle while the settings are up; the close button of SettingUIController
        // shows it again.
        PlayRewardParticle(false);
        ButtonSound();
    });
    bind(moregameButton, [] {
        if (MoreGamesUIController* page = MoreGamesUIController::Instance()) {
            page->SetOnMoreGames();
        } else {
            engine::Debug::Log("MoreGamesUIController.SetOnMoreGames (no page in this scene)");
        }
        ButtonSound();
    });
    bind(archievementButton, [] {
        GPGSAchievement::GetOrCreate()->ShowAchievement();
        ButtonSound();
    });
}

// Updates the bar and then the shop, if there is one, so the two never show different gold after a
// change. The cash and star versions work the same way. With no profile the bar's label keeps its
// old text.
void MainTopUIController::RemainGoldText() {
    if (const UserData* profile = UserData::Instance()) {
        ShowNumber(goldText, profile->gold);
    }
    if (ShopUIController* shop = ShopUIController::Instance()) {
        shop->RemainGoldText();
    }
}

void MainTopUIController::RemainCashText() {
    if (const UserData* profile = UserData::Instance()) {
        ShowNumber(cashText, profile->cash);
    }
    if (ShopUIController* shop = ShopUIController::Instance()) {
        shop->RemainCashText();
    }
}

void MainTopUIController::RemainStarText() {
    if (const UserData* profile = UserData::Instance()) {
        ShowNumber(starText, profile->star);
    }
    if (ShopUIController* shop = ShopUIController::Instance()) {
        shop->RemainStarText();
    }
}

void MainTopUIController::GetAdButtonRewardText() {
    if (adButtonRewardText == nullptr) {
        return;
    }
    // The key must be chosen before the amount is put in. With isCash true and reward 5, the text
    // comes from "Button_AD_Cash" and its "*" is replaced by "5".
    adButtonRewardText->ChangeKey(VondrelManager::isCash ? "Button_AD_Cash" : "Button_AD_Gold");
    adButtonRewardText->SetReplacedText("*", std::to_string(VondrelManager::reward));
}

void MainTopUIController::PlayRewardParticle(bool isPlay) {
    if (rewardParticleSystem != nullptr) {
        rewardParticleSystem->SetActive(isPlay);
    }
}

void MainTopUIController::OnClickGoShop(bool isGold) {
    ShopUIController* shop = ShopUIController::Instance();
    if (shop == nullptr) {
        return;
    }
    // The shop is opened before it is scrolled to its gold or cash position.
    shop->SetOnPopUI();
    if (isGold) {
        shop->PivotToGold();
    } else {
        shop->PivotToCash();
    }
}

// Tells the player that no ad is available, then takes down the overlay that OnClickReward put up.
void MainTopUIController::GetAdsFailed() {
    PopupFunctionController::NotAdsUI();
    CloseLoadingUI();
}

void MainTopUIController::CloseLoadingUI() {
    HideLoadingOverlay();
}

void MainTopUIController::OnClickReward() {
    // every flavour pays only for a watched video; the overlay takes the pointer meanwhile,
    // so the button cannot ask twice
    if (LoadingUIController* loading = LoadingUIController::Instance()) {
        loading->SetOnOffUI(true);
    }
    engine::Debug::Log("MainTopUIController: rewarded video asked for");
    // The callbacks are static and hold no pointer to this bar, because the answer can arrive
    // after the menu scene was left.
    AdmobManager::GetSharedInstance()->ShowAd(&OnVideoRewarded, &OnVideoClosed, &OnVideoFailed);
}

void MainTopUIController::GrantAdReward() {
    UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return;
    }
    // Kind and amount are copied before anything else happens: the popup needs them 0.2 s later,
    // and VondrelManager::GetReward runs in between and may change both.
    const bool isCash = VondrelManager::isCash;
    const int amount = VondrelManager::reward;
    // Exactly one currency is credited. With isCash false and an amount of 300, gold goes from
    // 1000 to 1300 and cash stays as it was.
    if (isCash) {
        profile->cash += amount;
    } else {
        profile->gold += amount;
    }
    engine::Debug::Log(std::string("MainTopUIController: ad reward ") +
                       (isCash ? "cash " : "gold ") + std::to_string(amount));
    // Runs on beside the rest of the grant, so the payout and the save do not wait for the popup.
    StartCoroutine(ShowRewardPopup(isCash, amount));
    VondrelManager::GetReward();
    PrintUpgradeData();
    RemainCashText();
    RemainGoldText();
    // Comes after the currency change, so the save holds the paid reward.
    UserData::SaveData(false, false);
}

engine::Routine MainTopUIController::ShowRewardPopup(bool isCash, int rewardAmount) {
    // The arguments are plain values kept in the coroutine, so they survive the wait. The popup is
    // looked up after it, since it may have gone meanwhile.
    co_await engine::WaitForSeconds{0.2f};
    if (AdRewardUIController* popup = AdRewardUIController::Instance()) {
        popup->GetReward(isCash, rewardAmount);
    }
    PrintUpgradeData();
}

void MainTopUIController::OnVideoRewarded() {
    if (MainTopUIController* bar = Instance()) {
        bar->GrantAdReward();
    }
}

void MainTopUIController::OnVideoClosed() {
    HideLoadingOverlay();
}

void MainTopUIController::OnVideoFailed() {
    // With a bar, the player gets the "no ads" message and the overlay closes; without one, only
    // the overlay is left to clear.
    if (MainTopUIController* bar = Instance()) {
        bar->GetAdsFailed();
    } else {
        HideLoadingOverlay();
    }
}
