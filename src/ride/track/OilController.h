#pragma once
// An oil patch: it does nothing itself and stays usable; the dispatcher throws
// the rider into a slide.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

class OilController : public TriggerComponentController {
    VONDREL_CLASS(OilController)

    OilController() { triggerCompType = TriggerComponentType::Oil; }
};
