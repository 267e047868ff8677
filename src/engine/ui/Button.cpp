/*
 * Turns pointer events into a press flag, a tint and the onClick call. Down, up and disable update
 * pressed_ and then call ApplyTint, which works the tint out afresh from the current state.
 * LateUpdate repeats that, so a change to a colour or to a canvas group above shows without any
 * notification.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

VONDREL_REGISTER(Button) {
    cls.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Button::Awake() {
    if (targetGraphic == nullptr) {
        targetGraphic = GetComponent<Graphic>();
    }
    ApplyTint();
}

void Button::OnDisable() {
    // EventSystem passes over disabled components, so the up event for this press would not arrive
    // and the flag would still be set on the next enable.
    pressed_ = false;
    ApplyTint();
}

void Button::LateUpdate() {
    ApplyTint();
}

void Button::ApplyTint() {
    if (targetGraphic == nullptr) {
        targetGraphic = GetComponent<Graphic>();  // added after the button
    }
    if (targetGraphic == nullptr) {
        return;
    }
    // Disabled is tested before pressed, so a button switched off in mid-press shows
    // disabledColor.
    if (!IsInteractable()) {
        targetGraphic->tint = disabledColor;
    } else if (pressed_) {
        targetGraphic->tint = pressedColor;
    } else {
        targetGraphic->tint = normalColor;
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) {
        pressed_ = true;
    }
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

}  // namespace engine
