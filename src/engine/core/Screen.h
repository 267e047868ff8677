#pragma once
// The window (or headless frame) in pixels, its safe area, and the UI's
// reference canvas of 750 × 1334 units, scaled uniformly to fit and centred.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Screen {
public:
    static constexpr float kCanvasWidth = 750.0f;
    static constexpr float kCanvasHeight = 1334.0f;

    static int width() { return width_; }
    static int height() { return height_; }
    /// x, y, width, height in pixels, origin bottom-left.
    static glm::vec4 safeArea() { return safeArea_; }
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }

    /// Pixels per canvas unit.
    static float canvasScale();
    /// Screen pixels (origin bottom-left) to canvas units (origin bottom-left) and back.
    static glm::vec2 ScreenToCanvas(const glm::vec2& pixels);
    static glm::vec2 CanvasToScreen(const glm::vec2& canvas);

    /// Window backends: the drawable size changed.
    static void SetSize(int width, int height, float dpi = 96.0f);
    static void SetSafeArea(const glm::vec4& area) { safeArea_ = area; }
    static void SetFullScreenFlag(bool on) { fullScreen_ = on; }

private:
    static inline int width_ = 450;
    static inline int height_ = 800;
    static inline glm::vec4 safeArea_{0.0f, 0.0f, 450.0f, 800.0f};
    static inline float dpi_ = 96.0f;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
