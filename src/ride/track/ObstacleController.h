#pragma once
// A plain obstacle (barrels, crates, hay bales, logs, blocks): it answers hits
// as every obstacle does. With isRandomRotate it turns to a random heading when
// created, so repeated props do not look alike.

#include "engine/core/ClassRegistry.h"
#include "ride/track/CollisionComponentController.h"

class ObstacleController : public CollisionComponentController {
    VONDREL_CLASS(ObstacleController)

    bool isRandomRotate = false;

    void Awake() override;
};
