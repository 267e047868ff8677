#include "ride/JungleThemeBgController.h"

VONDREL_REGISTER(JungleThemeBgController) {
    cls.Base<ThemeBgController>();
}
