/*
 * Adds only its class registration to the inherited trigger behaviour.
 */
#include "ride/track/OilController.h"

VONDREL_REGISTER(OilController) {
    cls.Base<TriggerComponentController>();
}
