/*
 * Fills a reward popup, opens it and closes it again. GetReward sets the picture and the amount
 * and hands over to SetOnPopUI, which shows the panel and registers the back button; CloseUI
 * undoes both, whether it is reached from the close button or the back button. The first OnEnable
 * attaches the close button and leaves the panel closed.
 */
#include "menu/AdRewardUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

VONDREL_REGISTER(AdRewardUIController) {
    cls.Base<PanelController>()
        .Field("closeButton", &AdRewardUIController::closeButton)
        .Field("rewardImage", &AdRewardUIController::rewardImage)
        .Field("rewardGoldSprite", &AdRewardUIController::rewardGoldSprite)
        .Field("rewardCashSprite", &AdRewardUIController::rewardCashSprite)
        .Field("rewardAmountText", &AdRewardUIController::rewardAmountText);
}

void AdRewardUIController::OnEnable() {
    // Without this guard a later enable would add a second click listener and close the popup
    // again.
    if (bound_) {
        return;
    }
    bound_ = true;
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { CloseUI(); });
    }
    CloseUI();  // hidden until a reward comes
}

std::string AdRewardUIController::AmountLabel(int amount) {
    return "X" + std::to_string(amount);
}

// GetReward(true, 55) picks the cash sprite and writes "X55". The widgets are filled before the
// panel opens, so it comes up with the new reward.
void AdRewardUIController::GetReward(bool _isCash, int _amount) {
    if (rewardImage != nullptr) {
        rewardImage->sprite = _isCash ? rewardCashSprite : rewardGoldSprite;
    }
    if (rewardAmountText != nullptr) {
        rewardAmountText->text = AmountLabel(_amount);
    }
    engine::Debug::Log(std::string("AdRewardUIController.GetReward ") +
                       (_isCash ? "cash " : "gold ") + AmountLabel(_amount));
    SetOnPopUI();
}

void AdRewardUIController::SetOnPopUI() {
    SetOnPanel(true);
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/gift_popup", 1.0f, false);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &AdRewardUIController::BackButtonEvent));
}

void AdRewardUIController::CloseUI() {
    ClosePanel();
    // Built from the same object and method as in SetOnPopUI, to name the entry registered there.
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &AdRewardUIController::BackButtonEvent));
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
}

void AdRewardUIController::BackButtonEvent() {
    CloseUI();
}
