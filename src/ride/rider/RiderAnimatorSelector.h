#pragma once
// On the rider figure: gives the figure's Animator the animation set made for
// the bike being ridden.

#include <vector>

#include "data/UserConfig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class AnimatorController;
}

class RiderAnimatorSelector : public engine::Component {
    VONDREL_CLASS(RiderAnimatorSelector)

    /// The Animator on this object gets animatorCtrl[bikeType]; a bike without an entry
    /// keeps the controller it has.
    void SetAnimatorControllerIndex(UserConfig::BikeType bikeType);

    /// One controller per BikeType, by the type's value.
    std::vector<engine::AnimatorController*> animatorCtrl;
};
