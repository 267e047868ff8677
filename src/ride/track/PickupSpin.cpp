/*
 * Offsets a pickup's spin by its position, so it must be called after the pickup is placed.
 */
#include "ride/track/PickupSpin.h"

#include "engine/animation/Animation.h"
#include "engine/core/Transform.h"
#include "ride/track/HazardMotion.h"

namespace PickupSpin {

void SetPhase(engine::Animation* rotateAni, const engine::Transform& pickup) {
    if (rotateAni == nullptr) {
        return;
    }
    if (engine::AnimationState* spin = rotateAni->GetState(stateName)) {
        // A z of 75 starts the spin at 1.5 s.
        spin->time = HazardMotion::SpinPhase(pickup.position().z);
    }
}

}  // namespace PickupSpin
