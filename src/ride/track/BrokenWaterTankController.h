#pragma once
// A broken water tank on the track: it answers hits as every obstacle does.

#include "engine/core/ClassRegistry.h"
#include "ride/track/CollisionComponentController.h"

class BrokenWaterTankController : public CollisionComponentController {
    VONDREL_CLASS(BrokenWaterTankController)
};
