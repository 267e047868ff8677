#pragma once
// What a collision callback is told: the other collider and where the two met.
// Delivered by OnCollisionEnter after the physics step; every pointer is valid
// for the duration of the call (and until the end of the frame).

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    /// World point between the two surfaces.
    glm::vec3 point{0.0f};
    /// Unit world normal pointing from the other collider into this one.
    glm::vec3 normal{0.0f};
    /// Signed gap in world units; negative while the shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    /// The collider that was struck, its object, its transform and the body it moves with
    /// (nullptr for a static collider).
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The other collider's velocity as seen from this one at the first contact, in
    /// units per second, taken from the velocities before the step resolved the contact.
    glm::vec3 relativeVelocity{0.0f};
    /// At least one point.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

}  // namespace engine
