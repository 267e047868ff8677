#pragma once
// The terms panel Korean players see at first start: two check boxes (the
// privacy policy and the terms of service) over a scrolling terms text. Both
// ticked closes it and, unless the data-protection notice is also up, stores
// the consent and goes on to the menu. The back key quits the game.

#include "engine/core/ClassRegistry.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

class TermsOfServiceUIController : public PanelController {
    VONDREL_CLASS(TermsOfServiceUIController)
    static TermsOfServiceUIController* Instance() { return instance; }

    engine::Button* privacyButton = nullptr;
    engine::Button* termsButton = nullptr;
    engine::GameObject* privacyCheck = nullptr;
    engine::GameObject* termsCheck = nullptr;
    /// The data-protection panel's object, to see whether it is showing.
    engine::GameObject* euGDPR = nullptr;
    engine::ScrollRect* scrollView = nullptr;
    engine::RectTransform* scrollContent = nullptr;
    bool isPrivacy = false;
    bool isTerms = false;

    /// Opens the panel with the text at its top; scrolling wakes 1 s later.
    void SetOnPopUI();
    void CloseUI();
    /// The back key: quits the game.
    void DisagreeTerms();
    /// Acts once both boxes are ticked.
    void AcceptTermsOfService();

    ~TermsOfServiceUIController() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void ScrollToTop();
    void SetScrolling(bool on);
    bool IsGDPRShowing() const;
    engine::Routine EnableScrollingLater();
    static inline TermsOfServiceUIController* instance = nullptr;
};
