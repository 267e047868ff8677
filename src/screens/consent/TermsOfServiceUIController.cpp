/*
 * Collects the two ticks that let a Korean player past the intro. Each box's click flips its flag,
 * shows or hides its mark and calls AcceptTermsOfService, which does nothing until both flags are
 * set. It then closes the panel, drops the back handler and either finishes the consent or leaves
 * that to the data-protection notice. The back handler is registered in Awake, so the back key can
 * quit before the panel opens.
 */
#include "screens/consent/TermsOfServiceUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/SceneLoader.h"
#include "app/VondrelManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/consent/GDPRManager.h"

VONDREL_REGISTER(TermsOfServiceUIController) {
    cls.Base<PanelController>()
        .Field("privacyButton", &TermsOfServiceUIController::privacyButton)
        .Field("termsButton", &TermsOfServiceUIController::termsButton)
        .Field("privacyCheck", &TermsOfServiceUIController::privacyCheck)
        .Field("termsCheck", &TermsOfServiceUIController::termsCheck)
        .Field("euGDPR", &TermsOfServiceUIController::euGDPR)
        .Field("scrollView", &TermsOfServiceUIController::scrollView)
        .Field("scrollContent", &TermsOfServiceUIController::scrollContent)
        .Field("isPrivacy", &TermsOfServiceUIController::isPrivacy)
        .Field("isTerms", &TermsOfServiceUIController::isTerms);
}

namespace {
VoidCallback BackHandler(TermsOfServiceUIController* panel) {
    return VoidCallback::Of(panel, &TermsOfServiceUIController::DisagreeTerms);
}
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}
}  // namespace

TermsOfServiceUIController::~TermsOfServiceUIController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void TermsOfServiceUIController::Awake() {
    instance = this;
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
    if (privacyButton != nullptr) {
        privacyButton->onClick.AddListener([this] {
            // A second click unticks. Ticking privacy alone returns early in AcceptTermsOfService;
            // ticking the terms next makes both true and accepts.
            isPrivacy = !isPrivacy;
            SetShown(privacyCheck, isPrivacy);
            AcceptTermsOfService();
        });
    }
    if (termsButton != nullptr) {
        termsButton->onClick.AddListener([this] {
            isTerms = !isTerms;
            SetShown(termsCheck, isTerms);
            AcceptTermsOfService();
        });
    }
    // The marks follow the flags' starting values, which are registered fields and may not be
    // false.
    SetShown(privacyCheck, isPrivacy);
    SetShown(termsCheck, isTerms);
    SetScrolling(false);
    ScrollToTop();
    ClosePanel();
}

void TermsOfServiceUIController::OnDestroy() {
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::ExistingInstance()) {
        back->RemoveBackButtonEvent(BackHandler(this));
    }
    if (instance == this) {
        instance = nullptr;
    }
}

void TermsOfServiceUIController::SetOnPopUI() {
    engine::Debug::Log("TermsOfServiceUIController open");
    SetOnPanel(true);
    ScrollToTop();
    StartCoroutine(EnableScrollingLater());
}

void TermsOfServiceUIController::CloseUI() {
    ClosePanel();
}

void TermsOfServiceUIController::DisagreeTerms() {
    engine::Debug::Log("terms declined: quitting");
    VondrelManager::ApplicationQuit();
}

void TermsOfServiceUIController::AcceptTermsOfService() {
    if (!isPrivacy || !isTerms) {
        return;
    }
    engine::Debug::Log("terms accepted");
    CloseUI();
    // The handler comes off here because it quits the game: left on the stack, a back key during
    // the move to the menu would still quit.
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
    if (IsGDPRShowing()) {
        return;  // the data-protection notice's agree ends the consent
    }
    GDPRManager::StoreConsent();
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->CIToMainScene();
    }
}

bool TermsOfServiceUIController::IsGDPRShowing() const {
    if (euGDPR == nullptr) {
        return false;
    }
    // The panel's own open state decides when there is a PanelController; the object's active
    // state is only the fallback for an object without one.
    if (const PanelController* panel = euGDPR->GetComponent<PanelController>()) {
        return panel->IsOpen();
    }
    return euGDPR->activeInHierarchy();
}

void TermsOfServiceUIController::ScrollToTop() {
    if (scrollView != nullptr) {
        // Stopped first, so leftover scroll speed does not carry the text away from the top.
        scrollView->StopMovement();
    }
    if (scrollContent != nullptr) {
        // the content is as tall as its text in the language in use
        if (engine::Text* text =
                scrollContent->gameObject()->GetComponentInChildren<engine::Text>()) {
            // The 40 is added to the measured height: a text 1200 high gives content 1240 high.
            scrollContent->sizeDelta.y = text->preferredHeight() + 40.0f;
        }
        scrollContent->anchoredPosition.y = 0.0f;
    }
}

void TermsOfServiceUIController::SetScrolling(bool on) {
    if (scrollView != nullptr) {
        scrollView->vertical = on;
    }
}

engine::Routine TermsOfServiceUIController::EnableScrollingLater() {
    // Real time, so the wait ends even with the time scale at 0; Awake turned scrolling off.
    co_await engine::WaitForSecondsRealtime{1.0f};
    SetScrolling(true);
}
