/*
 * Registers the Lava prop under ThemeBgController, with no fields added.
 */
#include "ride/stage/LavaThemeBgController.h"

VONDREL_REGISTER(LavaThemeBgController) {
    cls.Base<ThemeBgController>();
}
