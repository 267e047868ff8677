/*
 * Lays the coins out once, from a coroutine started in Awake.
 */
#include "ride/track/CoinArcController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "ride/rider/RiderController.h"
#include "ride/track/HazardMotion.h"

VONDREL_REGISTER(CoinArcController) {
    cls.Field("coins", &CoinArcController::coins);
}

void CoinArcController::Awake() {
    StartCoroutine(LayOutCoins());
}

engine::Routine CoinArcController::LayOutCoins() {
    // The wait gives the rider time to exist, since its top speed sets the arc's length. If there
    // is still none, the coins stay where the template put them.
    co_await engine::WaitForSeconds{layoutDelay};
    const RiderController* rider = RiderController::Instance();
    if (rider == nullptr) {
        co_return;
    }
    const int count = static_cast<int>(coins.size());
    if (count < 2) {
        engine::Debug::LogWarning("CoinArcController: an arc needs two coins, " +
                                  gameObject()->name() + " has " + std::to_string(count));
    }
    for (int i = 0; i < count; ++i) {
        // An empty slot is skipped but still counted, so the other coins keep their places and a
        // gap remains.
        if (coins[static_cast<size_t>(i)] != nullptr) {
            coins[static_cast<size_t>(i)]->localPosition =
                HazardMotion::CoinArcPosition(i, count, rider->MaxVelocity());
        }
    }
}
