/*
 * Passes the rider's entry on to the current session as ProcessGameOver, or ignores it when there
 * is none.
 */
#include "ride/track/EndPointController.h"

#include "ride/session/InGameManager.h"

VONDREL_REGISTER(EndPointController) {
    cls.Base<TriggerComponentController>();
}

void EndPointController::ProcessTriggerEnter() {
    if (InGameManager* session = InGameManager::Instance()) {
        session->ProcessGameOver();
    }
}
