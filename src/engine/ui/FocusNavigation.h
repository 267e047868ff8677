#pragma once
// The keyboard and gamepad focus, the same on every screen: the arrow keys (a
// pad's d-pad and stick arrive as arrows) move it to the nearest control in
// that direction, Tab and Shift+Tab go through the controls in reading order,
// and Return or Space presses the focused one, as a click would.
//
// A control is an interactable button that a click at its centre would reach
// (not a swipe area or another bare pointer handler), so what a popup
// covers is out of reach for the keys as it is for the mouse. A button of a
// scrolling list that is scrolled out of view is in reach too: taking the
// focus scrolls it into view. Of those, the
// controls in the topmost interactable canvas group win (an open panel keeps
// the focus to itself). The focus shows, as a frame drawn over the UI, from
// the first key that moves it until the pointer is pressed; a focused control
// that goes out of reach hands the focus to the first one left.
//
// Where the arrow keys belong to the game (steering in a ride) the game claims
// them; Tab and Return still work then.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class ScrollRect;
class UiDrawList;

class FocusNavigation {
public:
    /// Canvas units of the frame drawn around the focused control.
    static constexpr float kFrameWidth = 6.0f;

    struct Control {
        GameObject* object = nullptr;
        Rect bounds;  // canvas units
        /// The list it sits in when it is scrolled out of view (the focus scrolls it in).
        ScrollRect* scrolledOut = nullptr;
    };

    /// The input phase, after the pointer: moves the focus or presses it.
    static void Process();
    /// Adds the focus frame over everything drawn so far.
    static void Draw(UiDrawList& list);

    /// The focused control while the focus shows, else nullptr.
    static GameObject* focused();
    /// The controls the focus can reach now, in reading order.
    static std::vector<Control> Reachable();

    /// While claim() answers true the arrow keys are the game's, not the focus's.
    static void SetArrowKeyClaim(std::function<bool()> claim);
    static void Reset();
};

}  // namespace engine
