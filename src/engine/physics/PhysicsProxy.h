#pragma once
// What the physics world hangs on every Bullet collision object (its user
// pointer): which colliders it stands for and how they take part in events.
// Internal to src/engine/physics.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

struct PhysicsProxy {
    enum class Kind {
        Body,     ///< a Rigidbody: a compound of its solid colliders
        Static,   ///< one solid collider without a body
        Trigger,  ///< one trigger collider, with or without a body
    };
    Kind kind = Kind::Static;
    /// Static and Trigger: the collider.
    Collider* collider = nullptr;
    /// Body: the collider of each compound child, by child index.
    std::vector<Collider*> children;
    /// The body these colliders move with, or nullptr.
    Rigidbody* rigidbody = nullptr;
    /// Body: not kinematic (frozen bodies count), so it raises collision events.
    bool nonKinematic = false;
    /// Body velocities (world) and centre of mass before the step resolved contacts.
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 center{0.0f};
    /// Static and Trigger: the Bullet object's update revision and broadphase handle
    /// when a step last computed its bounds (PhysicsDynamicsWorld).
    int boundsRevision = -1;
    const void* boundsHandle = nullptr;

    /// The collider a contact or ray hit on part `index` belongs to.
    Collider* ColliderAt(int index) const {
        if (kind != Kind::Body) {
            return collider;
        }
        if (index < 0 || index >= static_cast<int>(children.size())) {
            return children.size() == 1 ? children[0] : nullptr;
        }
        return children[static_cast<size_t>(index)];
    }
    glm::vec3 VelocityAt(const glm::vec3& point) const {
        return velocity + glm::cross(angularVelocity, point - center);
    }
};

}  // namespace engine
