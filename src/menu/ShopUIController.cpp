/*
 * Opens and closes the shop panel, pairing each change with a sound and with the back key's
 * handler. SetOnPopUI shows the panel and installs BackButtonEvent. The close button and the back
 * key both end in CloseUI, which hides the panel and removes that handler.
 */
#include "menu/ShopUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

VONDREL_REGISTER(ShopUIController) {
    cls.Base<PanelController>()
        .Field("closeButton", &ShopUIController::closeButton)
        .Field("itemScrollContent", &ShopUIController::itemScrollContent);
}

void ShopUIController::Awake() {
    instance = this;
}

void ShopUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ShopUIController::OnEnable() {
    // Leaving here skips ClosePanel as well as a second listener, so a later enable does not shut
    // the shop.
    if (bound_) {
        return;
    }
    bound_ = true;
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { CloseUI(); });
    }
    // ClosePanel rather than CloseUI, so starting closed plays no sound and leaves the back
    // handler alone.
    ClosePanel();  // the shop starts closed
}

void ShopUIController::SetOnPopUI() {
    SetOnPanel(true);
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        VoidCallback::Of(this, &ShopUIController::BackButtonEvent));
}

void ShopUIController::CloseUI() {
    ClosePanel();
    AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/UI/sfx_popup", 1.0f, false);
    // Built from the same object and method as in SetOnPopUI, so it names the handler installed
    // there.
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(
        VoidCallback::Of(this, &ShopUIController::BackButtonEvent));
}

void ShopUIController::BackButtonEvent() {
    CloseUI();
}

void ShopUIController::PivotToCash() {
    if (itemScrollContent != nullptr) {
        itemScrollContent->anchoredPosition = glm::vec2(0.0f);
    }
}
