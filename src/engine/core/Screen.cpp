/*
 * Converts between window pixels and the fixed canvas, using the largest uniform scale at which
 * the whole canvas fits and splitting the leftover pixels evenly between opposite sides.
 */
#include "engine/core/Screen.h"

#include "engine/core/InputRecorder.h"

#include <algorithm>

namespace engine {

float Screen::canvasScale() {
    return std::min(static_cast<float>(width_) / kCanvasWidth,
                    static_cast<float>(height_) / kCanvasHeight);
}

glm::vec2 Screen::ScreenToCanvas(const glm::vec2& pixels) {
    const float s = canvasScale();
    // At 1500 × 1334 the scale is 1 and the offset (375, 0), so pixel (375, 0) is canvas (0, 0)
    // and pixels left of it get a negative x.
    const glm::vec2 offset((static_cast<float>(width_) - kCanvasWidth * s) * 0.5f,
                           (static_cast<float>(height_) - kCanvasHeight * s) * 0.5f);
    return (pixels - offset) / s;
}

glm::vec2 Screen::CanvasToScreen(const glm::vec2& canvas) {
    const float s = canvasScale();
    const glm::vec2 offset((static_cast<float>(width_) - kCanvasWidth * s) * 0.5f,
                           (static_cast<float>(height_) - kCanvasHeight * s) * 0.5f);
    return canvas * s + offset;
}

void Screen::SetSize(int width, int height, float dpi) {
    // At least 1, which keeps canvasScale above zero for the division in ScreenToCanvas.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    dpi_ = dpi;
    // A safe area set earlier is lost here, so SetSafeArea has to follow SetSize.
    safeArea_ = {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    InputRecorder::OnScreenSize(width_, height_);
}

}  // namespace engine
