#pragma once
// On a garage model: clears what a ride leaves in the bike materials it shares
// with the menu (the curved-world bend and the glow colour), so the bike stands
// straight and unlit by the last ride's effects.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class MenuBikeMaterialController : public engine::Component {
    VONDREL_CLASS(MenuBikeMaterialController)

    void Awake() override;
};
