#include "ride/BrokenWaterTankController.h"

VONDREL_REGISTER(BrokenWaterTankController) {
    cls.Base<CollisionComponentController>();
}
