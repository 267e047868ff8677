/*
 * Swaps the figure's animation controller for the one stored at the bike type's index.
 */
#include "ride/rider/RiderAnimatorSelector.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"

VONDREL_REGISTER(RiderAnimatorSelector) {
    cls.Field("animatorCtrl", &RiderAnimatorSelector::animatorCtrl);
}

void RiderAnimatorSelector::SetAnimatorControllerIndex(UserConfig::BikeType bikeType) {
    // A negative type becomes a huge unsigned index, so the single upper bound check below rejects
    // it too, with a warning and the current controller kept.
    const auto index = static_cast<size_t>(bikeType);
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator == nullptr || index >= animatorCtrl.size() || animatorCtrl[index] == nullptr) {
        engine::Debug::LogWarning("RiderAnimatorSelector: no animation set for bike " +
                                  std::to_string(index));
        return;
    }
    animator->SetController(animatorCtrl[index]);
}
