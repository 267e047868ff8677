/*
 * Opens and closes a panel by running two animations side by side: a scale tween on the popup and
 * a coroutine that fades the canvas group. SetOnPanel and ClosePanel each cancel what the other
 * started before starting their own. They share closing_ and the two routine handles, and hiding
 * the panel is left to the end of the closing tween.
 */
#include "screens/PanelController.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/CanvasGroup.h"

VONDREL_REGISTER(PanelController) {}

engine::Transform* PanelController::popupTransform() const {
    // Looks at direct children alone, and the first one with this exact name wins.
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "Popup") {
            return child;
        }
    }
    return nullptr;
}

engine::CanvasGroup* PanelController::canvasGroup() const {
    return GetComponent<engine::CanvasGroup>();
}

bool PanelController::IsOpen() const {
    return gameObject()->activeInHierarchy() && !closing_ &&
           transform()->localPosition.x != parkedX;
}

void PanelController::TracePanel(bool open) const {
    const engine::ClassInfo* info = classInfo();
    engine::Trace::Emit(
        "panel", {{"name", info != nullptr ? info->name : "PanelController"}, {"open", open}});
}

void PanelController::SetOnPanel(bool isPopupSound) {
    TracePanel(true);
    if (isPopupSound) {
        AudioManager::GetSharedInstance()->PlaySimpleSound("Sounds/SFX/ui_popup", 1.0f, false);
    }
    // A subclass may close itself in OnEnable, as PopupUIController does the first time. Position,
    // closing_ and the interactable flag are therefore set after activation, so that this opening
    // has the last word.
    gameObject()->SetActive(true);
    transform()->localPosition = glm::vec3(0.0f);
    closing_ = false;
    if (engine::CanvasGroup* group = canvasGroup()) {
        group->interactable = true;
    }
    if (engine::Transform* popup = popupTransform()) {
        engine::Tweens::Kill(popup);
        engine::Tweens::Scale(popup, glm::vec3(1.0f), popDuration)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true);
    }
    // Left running, the fade-out would write the same alpha as the fade-in on each frame.
    StopCoroutine(fadeOutRoutine_);
    fadeOutRoutine_ = {};
    fadeInRoutine_ = StartCoroutine(FadeIn(fadeDuration));
}

void PanelController::ClosePanel() {
    engine::GameObject* panel = gameObject();
    if (!closing_) {  // a second close of a closing or closed panel changes nothing
        TracePanel(false);
    }
    // Stays true after the panel is hidden, until SetOnPanel clears it.
    closing_ = true;
    if (engine::CanvasGroup* group = canvasGroup()) {
        group->interactable = false;
    }
    auto hide = [panel] {
        panel->SetActive(false);
        panel->transform()->localPosition = glm::vec3(parkedX, 0.0f, 0.0f);
    };
    if (engine::Transform* popup = popupTransform()) {
        engine::Tweens::Kill(popup);
        engine::Tweens::Scale(popup, glm::vec3(0.0f), popDuration)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(true)
            .OnComplete(hide);
    } else {
        // With no popup to shrink, the panel is hidden at once, so the check below finds it
        // inactive and sets alpha to 0 without a fade.
        hide();
    }
    StopCoroutine(fadeInRoutine_);
    fadeInRoutine_ = {};
    if (panel->activeInHierarchy()) {
        fadeOutRoutine_ = StartCoroutine(FadeOut(fadeDuration));
    } else if (engine::CanvasGroup* group = canvasGroup()) {
        group->alpha = 0.0f;  // nothing to watch: a hidden panel is simply at rest
    }
}

engine::Routine PanelController::FadeIn(float duration) {
    return Fade(1.0f, duration);
}

engine::Routine PanelController::FadeOut(float duration) {
    return Fade(0.0f, duration);
}

engine::Routine PanelController::Fade(float target, float duration) {
    engine::CanvasGroup* group = canvasGroup();
    if (group == nullptr) {
        co_return;
    }
    // The fade starts from the current alpha and takes the full duration however short the way is.
    // From 1 to 0 in 0.15 s, alpha at t = 0.05 is about 0.67.
    const float start = group->alpha;
    float t = 0.0f;
    while (t < duration) {
        group->alpha = start + (target - start) * (t / duration);
        t += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    // The loop ends before the ratio reaches 1, so the exact target is written here. A duration of
    // 0 skips the loop and lands here directly.
    group->alpha = target;
}
