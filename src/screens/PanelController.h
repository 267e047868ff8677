#pragma once
// Base of every full-screen panel and dialog: opening pops the framed content
// (the direct child "Popup") in with an ease-out-back scale and fades the
// panel's canvas group in; closing shrinks and fades it out, then hides the
// panel and parks it at x = 5000. Everything runs in real time, so panels
// animate while the ride is frozen at time scale 0. A panel reopened while it
// is still closing stays open: the close tween is cancelled before it can hide
// it, and the fade goes on from the alpha it had reached.
//
// A closing panel's buttons do nothing (its canvas group stops being
// interactable until the next opening): a second press on a button that
// pays, asks or leaves must not act again while the panel shrinks. The panel
// still covers what is under it until it is hidden.
//
// Opening and closing are traced as {"type": "panel", "name": <class>, "open": …}.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

class PanelController : public engine::Component {
    VONDREL_CLASS(PanelController)

    /// Where a closed panel waits, off screen.
    static constexpr float parkedX = 5000.0f;
    /// Scale animation, seconds of real time.
    static constexpr float popDuration = 0.25f;
    /// Alpha fade, seconds of real time.
    static constexpr float fadeDuration = 0.15f;

    /// Shows the panel and plays the opening animation (with the popup sound when asked).
    void SetOnPanel(bool isPopupSound);
    /// Plays the closing animation; at its end the panel is hidden and parked.
    void ClosePanel();

    /// The per-frame alpha routines behind SetOnPanel and ClosePanel (real time).
    engine::Routine FadeIn(float duration);
    engine::Routine FadeOut(float duration);

    /// Shown and not closing.
    bool IsOpen() const;

    /// The framed content whose scale is animated, or nullptr.
    engine::Transform* popupTransform() const;
    /// The faded group on the panel's own object, or nullptr.
    engine::CanvasGroup* canvasGroup() const;

private:
    engine::Routine Fade(float target, float duration);
    void TracePanel(bool open) const;

    bool closing_ = false;
    engine::RoutineHandle fadeInRoutine_;
    engine::RoutineHandle fadeOutRoutine_;
};
