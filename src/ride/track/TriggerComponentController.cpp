/*
 * Registers the pad's kind under the name templates set.
 */
#include "ride/track/TriggerComponentController.h"

VONDREL_REGISTER(TriggerComponentController) {
    cls.Field("triggerCompType", &TriggerComponentController::triggerCompType);
}
