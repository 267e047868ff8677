/*
 * Shows the data-protection choices from the settings and passes a refusal on to
 * SettingGDPRNoticeController. Nothing is stored here: agreeing leaves the consent as it is, and
 * the withdrawal itself is the notice page's work. The panel and its back handler are switched
 * together by SetOnPopUI and CloseUI.
 */
#include "screens/consent/SettingGDPRPolicyController.h"

#include "app/AndroidBackButtonManager.h"
#include "engine/ui/Button.h"
#include "screens/consent/GDPRManager.h"
#include "screens/consent/SettingGDPRNoticeController.h"

VONDREL_REGISTER(SettingGDPRPolicyController) {
    cls.Base<PanelController>()
        .Field("closeButton", &SettingGDPRPolicyController::closeButton)
        .Field("learnButton", &SettingGDPRPolicyController::learnButton)
        .Field("agreeButton", &SettingGDPRPolicyController::agreeButton)
        .Field("disagreeButton", &SettingGDPRPolicyController::disagreeButton);
}

namespace {
VoidCallback BackHandler(SettingGDPRPolicyController* page) {
    return VoidCallback::Of(page, &SettingGDPRPolicyController::BackButtonEvent);
}
}  // namespace

SettingGDPRPolicyController::~SettingGDPRPolicyController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void SettingGDPRPolicyController::Awake() {
    instance = this;
}

void SettingGDPRPolicyController::Start() {
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { CloseUI(); });
    }
    if (agreeButton != nullptr) {
        agreeButton->onClick.AddListener([this] { CloseUI(); });
    }
    if (learnButton != nullptr) {
        learnButton->onClick.AddListener([] { GDPRManager::OpenDescriptionPage(); });
    }
    if (disagreeButton != nullptr) {
        // This page stays open underneath. The notice puts its handler on top of the stack, so a
        // first back key closes the notice and a second closes this page.
        disagreeButton->onClick.AddListener([] {
            if (SettingGDPRNoticeController* notice = SettingGDPRNoticeController::Instance()) {
                notice->SetOnPopUI();
            }
        });
    }
    ClosePanel();
}

void SettingGDPRPolicyController::OnDestroy() {
    // Asks for the existing manager, which may be null, and takes the handler off so that the
    // stack keeps no pointer to a destroyed page.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::ExistingInstance()) {
        back->RemoveBackButtonEvent(BackHandler(this));
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void SettingGDPRPolicyController::SetOnPopUI() {
    SetOnPanel(true);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void SettingGDPRPolicyController::CloseUI() {
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void SettingGDPRPolicyController::BackButtonEvent() {
    CloseUI();
}
