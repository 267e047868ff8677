/*
 * Sells fixed gold packs for cash and keeps the shop's currency labels in step with the profile.
 * OnEnable wires the buttons once and leaves the panel closed; SetOnPopUI opens it, refreshes its
 * labels and takes the back button, which CloseUI gives up again. A tap on a pack goes from
 * OnBuyButton to BuyGoldUseCash, which changes the balances in the shared UserData, and then on to
 * the save and the sound. The top and bottom bars are reached through Instance() and skipped when
 * absent.
 */
#include "menu/ShopUIController.h"

#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationParsingManager.h"
#include "data/UserData.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/MainBottomUIController.h"
#include "menu/MainTopUIController.h"
#include "screens/PopupFunctionController.h"
#include "screens/PopupUIController.h"

VONDREL_REGISTER(ShopUIController) {
    cls.Base<PanelController>()
        .Field("closeButton", &ShopUIController::closeButton)
        .Field("goldItem_1BuyButton", &ShopUIController::goldItem_1BuyButton)
        .Field("goldItem_2BuyButton", &ShopUIController::goldItem_2BuyButton)
        .Field("goldItem_3BuyButton", &ShopUIController::goldItem_3BuyButton)
        .Field("goldItem_4BuyButton", &ShopUIController::goldItem_4BuyButton)
        .Field("gold1Text", &ShopUIController::gold1Text)
        .Field("gold2Text", &ShopUIController::gold2Text)
        .Field("gold3Text", &ShopUIController::gold3Text)
        .Field("gold4Text", &ShopUIController::gold4Text)
        .Field("goldText", &ShopUIController::goldText)
        .Field("cashText", &ShopUIController::cashText)
        .Field("starText", &ShopUIController::starText)
        .Field("itemScrollContent", &ShopUIController::itemScrollContent);
}

// Listeners are added on the first call only; a later call returns at once, since adding them
// again would make one tap buy twice.
void ShopUIController::OnEnable() {
    if (bound_) {
        return;
    }
    bound_ = true;
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { CloseUI(); });
    }
    // The order must match kGoldPacks: button i buys pack i, so the second button pays 200 cash
    // for 22000 gold.
    engine::Button* buyButtons[] = {goldItem_1BuyButton, goldItem_2BuyButton, goldItem_3BuyButton,
                                    goldItem_4BuyButton};
    for (size_t i = 0; i < kGoldPacks.size(); ++i) {
        if (buyButtons[i] != nullptr) {
            const GoldPack pack = kGoldPacks[i];
            buyButtons[i]->onClick.AddListener([this, pack] { OnBuyButton(pack); });
        }
    }
    CloseUI();  // the shop starts closed
}

std::string ShopUIController::PriceLabel(int price, const std::string& cashName) {
    return std::to_string(price) + " " + cashName;
}

// Called on each opening, so the cash name is looked up afresh. Without a manager or a text for
// the key, the label is just the price and a space.
void ShopUIController::WritePriceLabels() {
    const LocalizationParsingManager* l10n = LocalizationParsingManager::Instance();
    const std::string cashName =
        l10n != nullptr ? l10n->LocalizationText("Shop_Pack1_Item1").value_or("") : "";
    engine::Text* labels[] = {gold1Text, gold2Text, gold3Text, gold4Text};
    for (size_t i = 0; i < kGoldPacks.size(); ++i) {
        PopupUIController::SetLabel(labels[i], PriceLabel(kGoldPacks[i].price, cashName));
    }
}

void ShopUIController::SetOnPopUI() {
    SetOnPanel(true);
    RemainStarText();
    RemainGoldText();
    RemainCashText();
    WritePriceLabels();
    // The reward particles are switched off while the shop is open; CloseUI turns them on again.
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->PlayRewardParticle(false);
    }
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &ShopUIController::BackButtonEvent));
}

void ShopUIController::CloseUI() {
    ClosePanel();
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->PlayRewardParticle(true);
    }
    if (MainBottomUIController* bar = MainBottomUIController::Instance()) {
        bar->PrintUpgradeData();  // prices may have become affordable
    }
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
    // Built from the same object and method as in SetOnPopUI, so that it names the handler
    // registered there.
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &ShopUIController::BackButtonEvent));
}

void ShopUIController::BackButtonEvent() {
    CloseUI();
}

// An exact balance is enough: 200 cash buys the second pack and leaves 0, while 199 opens the
// cash-lack popup and changes nothing. The check comes before both changes, so cash and gold move
// together or not at all.
void ShopUIController::BuyGoldUseCash(int price, int worth) {
    UserData* profile = UserData::Instance();
    if (profile == nullptr) {
        return;
    }
    if (profile->cash < price) {
        PopupFunctionController::OpenCashLackUI();
        return;
    }
    profile->cash -= price;
    profile->gold += worth;
    engine::Debug::Log("ShopUIController.BuyGoldUseCash " + std::to_string(price) + " cash for " +
                       std::to_string(worth) + " gold");
    if (MainTopUIController* top = MainTopUIController::Instance()) {
        top->RemainGoldText();  // refreshes the shop's labels too
        top->RemainCashText();
    } else {
        // With no top bar to pass the refresh on, the shop writes its own labels.
        RemainGoldText();
        RemainCashText();
    }
}

void ShopUIController::OnBuyButton(const GoldPack& pack) {
    // The exchange comes before the save, so that the written profile holds the new balances.
    BuyGoldUseCash(pack.price, pack.worth);
    // also without enough cash: the unchanged profile is written again, and the sound plays
    UserData::SaveData(false, false);
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_buy", 1.0f, false);
}

namespace {
void ShowNumber(engine::Text* label, std::int32_t value) {
    if (label != nullptr) {
        label->text = std::to_string(value);
    }
}
}  // namespace

void ShopUIController::RemainGoldText() {
    if (const UserData* profile = UserData::Instance()) {
        ShowNumber(goldText, profile->gold);
    }
}

void ShopUIController::RemainCashText() {
    if (const UserData* profile = UserData::Instance()) {
        ShowNumber(cashText, profile->cash);
    }
}

void ShopUIController::RemainStarText() {
    if (const UserData* profile = UserData::Instance()) {
        ShowNumber(starText, profile->star);
    }
}

void ShopUIController::PivotToCash() {
    if (itemScrollContent != nullptr) {
        itemScrollContent->anchoredPosition = glm::vec2(0.0f);
    }
}

void ShopUIController::PivotToGold() {
    if (itemScrollContent != nullptr) {
        // Half the content's current height is the offset, since the packs start there: a content
        // 1200 high is moved to y = 600.
        itemScrollContent->anchoredPosition =
            glm::vec2(0.0f, 0.5f * itemScrollContent->rect().size.y);
    }
}
