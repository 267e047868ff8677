/*
 * Registers the tank with its base's collision behaviour unchanged.
 */
#include "ride/track/BrokenWaterTankController.h"

VONDREL_REGISTER(BrokenWaterTankController) {
    cls.Base<CollisionComponentController>();
}
