#pragma once
// The screen's safe area (engine::Screen::safeArea, pixels) for UI layout: the
// anchors that make a child of the canvas cover it, and the area in canvas units.

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class SafeArea {
public:
    /// Lower and upper anchors: the safe area as fractions of the window.
    static void Anchors(glm::vec2& anchorMin, glm::vec2& anchorMax);
    /// Sets a rectangle's anchors to the safe area; its offsets are left as they are.
    static void Fit(RectTransform* rect);
    /// The safe area in canvas units.
    static Rect CanvasRect();
};

}  // namespace engine
