#pragma once
// What a pointer handler is told: where the pointer is, where the press began
// and how far it moved since the last event.

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    /// Canvas units (the 750 × 1334 reference canvas, origin bottom-left).
    glm::vec2 position{0.0f};
    /// Window pixels, origin bottom-left (for rays from a camera).
    glm::vec2 screenPosition{0.0f};
    /// Canvas units moved since the last event of this press.
    glm::vec2 delta{0.0f};
    /// Canvas units where the press began.
    glm::vec2 pressPosition{0.0f};
    /// The object that took the press; nullptr when nothing did.
    GameObject* pointerPress = nullptr;
    /// The object the press first hit.
    GameObject* pointerCurrentRaycast = nullptr;
    bool dragging = false;
};

}  // namespace engine
