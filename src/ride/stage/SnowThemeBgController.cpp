#include "ride/SnowThemeBgController.h"

VONDREL_REGISTER(SnowThemeBgController) {
    cls.Base<ThemeBgController>();
}
