/*
 * Leaves the pad active until the rider's exit, then disables the linked collider; with none
 * linked, leaving changes nothing.
 */
#include "ride/track/DangerousOvertakeController.h"

#include "engine/physics/Collider.h"

VONDREL_REGISTER(DangerousOvertakeController) {
    cls.Base<TriggerComponentController>().Field("localCollider",
                                                 &DangerousOvertakeController::localCollider);
}

void DangerousOvertakeController::ProcessTriggerExit() {
    if (localCollider != nullptr) {
        localCollider->SetEnabled(false);
    }
}
