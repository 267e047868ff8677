#include "ride/OilController.h"

VONDREL_REGISTER(OilController) {
    cls.Base<TriggerComponentController>();
}
