#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.

#include <algorithm>
#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    constexpr Rect() = default;
    constexpr Rect(glm::vec2 min_, glm::vec2 size_) : min(min_), size(size_) {}
    static Rect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    /// The overlap; an empty rectangle (zero size) when there is none.
    Rect Intersect(const Rect& other) const {
        const glm::vec2 lo(std::max(min.x, other.min.x), std::max(min.y, other.min.y));
        const glm::vec2 hi(std::min(max().x, other.max().x), std::min(max().y, other.max().y));
        return {lo, glm::vec2(std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y))};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
