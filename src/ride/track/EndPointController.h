#pragma once
// The finish: entering it clears the stage through the session manager. It acts
// every time it is entered; the rider enters it once.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

class EndPointController : public TriggerComponentController {
    VONDREL_CLASS(EndPointController)

    EndPointController() { triggerCompType = TriggerComponentType::EndPoint; }

    void ProcessTriggerEnter() override;
};
