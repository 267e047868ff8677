#pragma once
// The nearest surface a ray met (Physics::Raycast).

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    /// World point where the ray met the surface.
    glm::vec3 point{0.0f};
    /// Unit world normal of the surface at the point, facing the ray's origin.
    glm::vec3 normal{0.0f};
    /// World units from the ray's origin to the point.
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// The body the collider moves with, or nullptr.
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

}  // namespace engine
