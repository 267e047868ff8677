/*
 * Converts the safe area from pixels into anchors or a canvas rectangle, reading the screen afresh
 * on each call, so a fitted rectangle needs another Fit after the window changes.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::Anchors(glm::vec2& anchorMin, glm::vec2& anchorMax) {
    const glm::vec4 area = Screen::safeArea();
    // At least 1, so a window of zero size cannot cause a division by zero.
    const glm::vec2 window(static_cast<float>(std::max(1, Screen::width())),
                           static_cast<float>(std::max(1, Screen::height())));
    anchorMin = glm::clamp(glm::vec2(area.x, area.y) / window, 0.0f, 1.0f);
    anchorMax = glm::clamp(glm::vec2(area.x + area.z, area.y + area.w) / window, 0.0f, 1.0f);
}

void SafeArea::Fit(RectTransform* rect) {
    if (rect != nullptr) {
        Anchors(rect->anchorMin, rect->anchorMax);
    }
}

Rect SafeArea::CanvasRect() {
    const glm::vec4 area = Screen::safeArea();
    return Rect::FromMinMax(Screen::ScreenToCanvas({area.x, area.y}),
                            Screen::ScreenToCanvas({area.x + area.z, area.y + area.w}));
}

}  // namespace engine
