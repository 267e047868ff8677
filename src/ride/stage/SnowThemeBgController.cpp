/*
 * Ties the Snow prop to ThemeBgController without registering further fields.
 */
#include "ride/stage/SnowThemeBgController.h"

VONDREL_REGISTER(SnowThemeBgController) {
    cls.Base<ThemeBgController>();
}
