/*
 * A small value type for colours, with named constants, conversion from bytes and to a glm vector,
 * and blending; nothing clamps the components.
 */
#pragma once
// A linear RGBA colour with components in [0, 1].

#include <glm/vec4.hpp>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0–255 components.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // 51 becomes 0.2 and 255 becomes 1; no gamma curve is applied.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    glm::vec4 vec4() const { return {r, g, b, a}; }
    // Compares floats exactly, so a blended colour may differ from its target by rounding.
    bool operator==(const Color&) const = default;
    // t is not clamped: from 0.2 to 0.6, 0.5 gives 0.4 and 1.5 gives 0.8.
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

}  // namespace engine
