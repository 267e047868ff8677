/*
 * Switches the bike between riding and wreck physics and passes its obstacle contacts on.
 * SetOnRagdollState and Revive are opposites: each swaps the two colliders and frees or freezes
 * the body. A collision is reduced to an object and a point, the obstacle is looked up from that
 * object, and the rider's drive state picks the reaction the obstacle gets. The rider is found
 * once in Awake, and without one contacts are ignored.
 */
#include "ride/rider/RiderPhysicsCollisionController.h"

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "ride/rider/RiderController.h"
#include "ride/track/CollisionComponentController.h"

VONDREL_REGISTER(RiderPhysicsCollisionController) {
    cls.Field("localRigidbody", &RiderPhysicsCollisionController::localRigidbody)
        .Field("runCollider", &RiderPhysicsCollisionController::runCollider)
        .Field("ragdollCollider", &RiderPhysicsCollisionController::ragdollCollider);
}

void RiderPhysicsCollisionController::Awake() {
    contactLine_.reserve(96);  // "Boost smashes " and an obstacle's name
    if (engine::Transform* parent = transform()->parent()) {
        rider = parent->gameObject()->GetComponentInParent<RiderController>();
    }
}

void RiderPhysicsCollisionController::SetOnOffRunCollider(bool isOn) {
    if (runCollider != nullptr) {
        runCollider->SetEnabled(isOn);
    }
}

void RiderPhysicsCollisionController::SetOnOffRagdollCollider(bool isOn) {
    if (ragdollCollider != nullptr) {
        ragdollCollider->SetEnabled(isOn);
    }
}

void RiderPhysicsCollisionController::SetOnRagdollState(glm::vec3 velocity) {
    SetOnOffRunCollider(false);
    SetOnOffRagdollCollider(true);
    if (localRigidbody != nullptr) {
        // Revive leaves the body frozen in every axis, so the constraints are lifted before the
        // velocity is given.
        localRigidbody->constraints = engine::Rigidbody::Constraints::None;
        localRigidbody->SetVelocity(velocity);
    }
}

void RiderPhysicsCollisionController::Revive(engine::Transform* parent) {
    transform()->SetParent(parent, false);
    // The local pose is reset after the reparenting, so that it is measured from the new parent.
    transform()->localPosition = glm::vec3(0.0f);
    transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    SetOnOffRunCollider(true);
    SetOnOffRagdollCollider(false);
    if (localRigidbody != nullptr) {
        localRigidbody->constraints = engine::Rigidbody::Constraints::FreezeAll;
    }
}

void RiderPhysicsCollisionController::OnCollisionEnter(const engine::Collision& collision) {
    // A collision that reports no contact points is placed at the bike's own position.
    const glm::vec3 point =
        collision.contacts.empty() ? transform()->position() : collision.contacts.front().point;
    ProcessObstacleContact(collision.gameObject, point);
}

void RiderPhysicsCollisionController::ProcessObstacleContact(engine::GameObject* touched,
                                                             glm::vec3 contactPoint) {
    if (touched == nullptr || rider == nullptr) {
        return;
    }
    auto* obstacle = touched->GetComponentInParent<CollisionComponentController>();
    if (obstacle == nullptr) {
        return;  // the road, scenery
    }
    const glm::vec3 travel = rider->GetDirection();
    // The travel's own y is dropped for the fixed lift, so the vector has a length even when the
    // bike stands still and can be normalised. Travel (0, 0, 1) gives (0, 0.5, 1) and, normalised,
    // about (0, 0.45, 0.89).
    const glm::vec3 dir = glm::normalize(glm::vec3(travel.x, hitDirectionLift, travel.z));
    if (rider->DriveState() == RiderController::RiderDriveState::Boost) {
        contactLine_.assign("Boost smashes ").append(obstacle->gameObject()->name());
        engine::Debug::LogDebug(contactLine_);
        obstacle->ProcessBoostCrash(contactPoint, dir);
    } else {
        contactLine_.assign("Rider hits ").append(obstacle->gameObject()->name());
        engine::Debug::LogDebug(contactLine_);
        obstacle->ProcessCollision(contactPoint, dir);
    }
    // Both branches end here: a boosting rider is reported as hit too, after the obstacle has
    // reacted.
    rider->HitByObstacle(0);
}
