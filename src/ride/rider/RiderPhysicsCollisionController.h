#pragma once
// The bike's contact handler, on every bike template: it owns the bike's body
// and its two colliders (the run collider that meets obstacles while riding,
// the ragdoll collider of a wreck) and turns a contact with an obstacle into
// the obstacle's reaction and the rider's hit.

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class RiderController;

class RiderPhysicsCollisionController : public engine::Component {
    VONDREL_CLASS(RiderPhysicsCollisionController)

    /// Hits push obstacles along the bike's travel with this upward component (before
    /// normalising).
    static constexpr float hitDirectionLift = 0.5f;

    void SetOnOffRunCollider(bool isOn);
    void SetOnOffRagdollCollider(bool isOn);
    /// The bike flies off as a wreck: run collider off, ragdoll collider on, the body free
    /// and moving at velocity.
    void SetOnRagdollState(glm::vec3 velocity);
    /// Back under parent at its origin, riding again: run collider on, ragdoll collider
    /// off, the body frozen in every axis.
    void Revive(engine::Transform* parent);

    /// A contact with the object touched, at a world point: the obstacle it belongs to
    /// (if any) reacts, then the rider takes the hit. Called by OnCollisionEnter.
    void ProcessObstacleContact(engine::GameObject* touched, glm::vec3 contactPoint);

    /// Found on the bike's parent when created.
    RiderController* rider = nullptr;
    engine::Rigidbody* localRigidbody = nullptr;
    engine::Collider* runCollider = nullptr;
    engine::Collider* ragdollCollider = nullptr;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    std::string contactLine_;  // the log line of the last hit, kept so a hit allocates nothing
};
