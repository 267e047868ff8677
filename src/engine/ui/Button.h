#pragma once
// A pressable control: a click (press and release on it, without a drag) runs
// its onClick callbacks, once per click, while it is interactable. Its target
// graphic (the graphic on the same object unless set) is tinted normal,
// pressed or disabled. A button that is not interactable, or sits under a
// canvas group that is not, still catches the pointer but does nothing.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
    VONDREL_CLASS(Button)
public:
    bool interactable = true;
    /// nullptr: the graphic on the button's own object.
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);

    UiEvent<> onClick;

    /// interactable, and every canvas group above allows it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void ApplyTint();
    bool pressed_ = false;
};

}  // namespace engine
