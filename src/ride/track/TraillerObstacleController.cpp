/*
 * Redirects a boost crash to the truck, leaving out the base's push, while BreakTrailler releases
 * this one trailer. With no truck linked, a boost crash does nothing.
 */
#include "ride/track/TraillerObstacleController.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "ride/track/WheatFieldTraillerController.h"

VONDREL_REGISTER(TraillerObstacleController) {
    cls.Base<CollisionComponentController>().Field("wheatFieldTrailler",
                                                   &TraillerObstacleController::wheatFieldTrailler);
}

void TraillerObstacleController::ProcessBoostCrash(glm::vec3 /*contactPoint*/, glm::vec3 /*dir*/) {
    if (wheatFieldTrailler != nullptr) {
        wheatFieldTrailler->BreakTraillers();
    }
}

void TraillerObstacleController::BreakTrailler() {
    // Unhooked first, since a child would still follow its parent's transform.
    transform()->SetParent(nullptr, true);
    if (engine::Rigidbody* body = localRigidbody()) {
        body->constraints = engine::Rigidbody::Constraints::None;
        // A kinematic body ignores forces and gravity, so clearing this is what lets the trailer
        // fall.
        body->isKinematic = false;
    }
}
