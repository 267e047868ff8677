/*
 * Lets a player take consent back from the settings. Withdraw rewrites the preference that
 * GDPRManager reads at start-up, then leaves the quitting to a coroutine; the other buttons change
 * no stored state. SetOnPopUI and CloseUI pair the panel with its back handler, so the back key
 * reaches this page only while it is open.
 */
#include "screens/consent/SettingGDPRNoticeController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/VondrelManager.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "screens/consent/GDPRManager.h"

VONDREL_REGISTER(SettingGDPRNoticeController) {
    cls.Base<PanelController>()
        .Field("yesButton", &SettingGDPRNoticeController::yesButton)
        .Field("noButton", &SettingGDPRNoticeController::noButton)
        .Field("learnButton", &SettingGDPRNoticeController::learnButton);
}

namespace {
// Removal has to name the same object and method as the registration, so both use this.
VoidCallback BackHandler(SettingGDPRNoticeController* page) {
    return VoidCallback::Of(page, &SettingGDPRNoticeController::BackButtonEvent);
}
}  // namespace

SettingGDPRNoticeController::~SettingGDPRNoticeController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void SettingGDPRNoticeController::Awake() {
    instance = this;
}

void SettingGDPRNoticeController::Start() {
    if (yesButton != nullptr) {
        yesButton->onClick.AddListener([this] { Withdraw(); });
    }
    if (noButton != nullptr) {
        noButton->onClick.AddListener([this] { CloseUI(); });
    }
    if (learnButton != nullptr) {
        learnButton->onClick.AddListener([] { GDPRManager::OpenDescriptionPage(); });
    }
    ClosePanel();
}

void SettingGDPRNoticeController::OnDestroy() {
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::ExistingInstance()) {
        back->RemoveBackButtonEvent(BackHandler(this));
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void SettingGDPRNoticeController::SetOnPopUI() {
    SetOnPanel(true);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void SettingGDPRNoticeController::CloseUI() {
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void SettingGDPRNoticeController::BackButtonEvent() {
    // From the back key the stack has already taken the handler off, so CloseUI's removal matters
    // for the no button.
    CloseUI();
}

void SettingGDPRNoticeController::Withdraw() {
    if (withdrawn_) {
        return;  // one withdrawal; the game is already on its way out
    }
    withdrawn_ = true;
    engine::Debug::Log("consent withdrawn: quitting");
    // GDPRManager::Decide treats "true" like an absent preference; saving it before the wait keeps
    // the withdrawal even if the game ends sooner than planned.
    engine::PlayerPrefs::SetString(GDPRManager::kNewUserKey, "true");
    engine::PlayerPrefs::Save();
    StartCoroutine(QuitLater());
}

engine::Routine SettingGDPRNoticeController::QuitLater() {
    co_await engine::WaitForSeconds{0.1f};
    VondrelManager::ApplicationQuit();
}
