#include "ride/LavaThemeBgController.h"

VONDREL_REGISTER(LavaThemeBgController) {
    cls.Base<ThemeBgController>();
}
