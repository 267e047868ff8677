/*
 * Registers the Jungle prop with its base, adding no fields.
 */
#include "ride/stage/JungleThemeBgController.h"

VONDREL_REGISTER(JungleThemeBgController) {
    cls.Base<ThemeBgController>();
}
