#pragma once
// One trailer of a charging truck. A normal hit is an ordinary obstacle hit; a
// hit while boosting breaks up the whole truck (every trailer falls under
// physics) and does not knock this trailer away by itself.

#include "engine/core/ClassRegistry.h"
#include "ride/track/CollisionComponentController.h"

class WheatFieldTraillerController;

class TraillerObstacleController : public CollisionComponentController {
    VONDREL_CLASS(TraillerObstacleController)

    /// The truck this trailer belongs to.
    WheatFieldTraillerController* wheatFieldTrailler = nullptr;

    void ProcessBoostCrash(glm::vec3 contactPoint, glm::vec3 dir) override;
    /// Unhooks the trailer: it leaves its parent, its body loses every constraint and
    /// is no longer kinematic, so it tumbles freely.
    void BreakTrailler();
};
