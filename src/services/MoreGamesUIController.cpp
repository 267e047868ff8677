/*
 * Publishes the controller that woke last through a shared pointer and counts the requests to open
 * its page.
 */
#include "services/MoreGamesUIController.h"

#include "engine/core/Debug.h"

VONDREL_REGISTER(MoreGamesUIController) {
    cls.Field("openCount", &MoreGamesUIController::openCount);
}

void MoreGamesUIController::Awake() {
    instance = this;
}

void MoreGamesUIController::OnDestroy() {
    // An older controller destroyed after a newer one woke must not clear the newer one's pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void MoreGamesUIController::SetOnMoreGames() {
    ++openCount;
    engine::Debug::Log("MoreGamesUIController.SetOnMoreGames");
}
