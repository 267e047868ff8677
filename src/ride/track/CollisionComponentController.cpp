/*
 * Turns a hit into a change of motion on the body beside it, fetched anew for each hit. A normal
 * hit sets the body's velocity outright, while a boost crash adds to it. Without a body both do
 * nothing.
 */
#include "ride/track/CollisionComponentController.h"

#include "engine/physics/Rigidbody.h"

VONDREL_REGISTER(CollisionComponentController) {
    cls.Field("collisionCompType", &CollisionComponentController::collisionCompType);
}

engine::Rigidbody* CollisionComponentController::localRigidbody() const {
    return GetComponent<engine::Rigidbody>();
}

void CollisionComponentController::ProcessCollision(glm::vec3 /*contactPoint*/, glm::vec3 /*dir*/) {
    if (collisionCompType == CollisionComponentType::CommonObstacle) {
        SetVelocity(commonObstacleHop);
    }
}

void CollisionComponentController::ProcessBoostCrash(glm::vec3 contactPoint, glm::vec3 dir) {
    if (engine::Rigidbody* body = localRigidbody()) {
        // A dir of length 1 adds 25 units per second. The contact height is dropped, so the push
        // acts at y 0 wherever the bike touched.
        body->AddForceAtPosition(dir * boostCrashSpeed,
                                 glm::vec3(contactPoint.x, 0.0f, contactPoint.z),
                                 engine::Rigidbody::ForceMode::VelocityChange);
    }
}

void CollisionComponentController::SetVelocity(glm::vec3 velocity) {
    if (engine::Rigidbody* body = localRigidbody()) {
        body->SetVelocity(velocity);
    }
}
