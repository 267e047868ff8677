/*
 * Picks a random heading at creation when asked to, and leaves hit handling to the base class.
 */
#include "ride/track/ObstacleController.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

VONDREL_REGISTER(ObstacleController) {
    cls.Base<CollisionComponentController>().Field("isRandomRotate",
                                                   &ObstacleController::isRandomRotate);
}

void ObstacleController::Awake() {
    if (isRandomRotate) {
        // a whole number of degrees, 0 to 359
        const int yaw = engine::Random::Range(0, 360);
        // This replaces the whole rotation, so pitch and roll from the template become 0.
        transform()->SetEulerAngles(glm::vec3(0.0f, static_cast<float>(yaw), 0.0f));
    }
}
