/*
 * Holds the intro at the data-protection question until the player answers. The back handler goes
 * on the stack in Awake, while the panel is closed, so the back key can quit before the notice is
 * shown. SetOnPopUI and CloseUI change only the panel; Agree and OnDestroy take the handler off.
 */
#include "screens/consent/GDPRUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/SceneLoader.h"
#include "app/VondrelManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "screens/consent/GDPRManager.h"

VONDREL_REGISTER(GDPRUIController) {
    cls.Base<PanelController>()
        .Field("closeButton", &GDPRUIController::closeButton)
        .Field("agreeButton", &GDPRUIController::agreeButton)
        .Field("learnMoreButton", &GDPRUIController::learnMoreButton);
}

namespace {
// Adding and removing both build the callback here, so they name the same object and method.
VoidCallback BackHandler(GDPRUIController* panel) {
    return VoidCallback::Of(panel, &GDPRUIController::DisagreeGDPR);
}
}  // namespace

GDPRUIController::~GDPRUIController() {
    // A newer panel may have taken instance over; only the current owner clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

void GDPRUIController::Awake() {
    instance = this;
    ClosePanel();
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    if (agreeButton != nullptr) {
        agreeButton->onClick.AddListener([this] { Agree(); });
    }
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] { DisagreeGDPR(); });
    }
    if (learnMoreButton != nullptr) {
        learnMoreButton->onClick.AddListener([] { GDPRManager::OpenDescriptionPage(); });
    }
}

void GDPRUIController::OnDestroy() {
    // the stack outlives the intro scene: a handler left on it would call a panel that is gone
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::ExistingInstance()) {
        back->RemoveBackButtonEvent(BackHandler(this));
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void GDPRUIController::SetOnPopUI() {
    engine::Debug::Log("GDPRUIController open");
    SetOnPanel(true);
}

void GDPRUIController::CloseUI() {
    ClosePanel();
}

void GDPRUIController::Agree() {
    engine::Debug::Log("GDPR agreed");
    // Stored before the scene change is asked for, so the intro does not ask again at the next
    // start.
    GDPRManager::StoreConsent();
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->CIToMainScene();
    }
    CloseUI();
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

void GDPRUIController::DisagreeGDPR() {
    engine::Debug::Log("GDPR declined: quitting");
    VondrelManager::ApplicationQuit();
}
