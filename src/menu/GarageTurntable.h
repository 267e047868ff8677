#pragma once
// A garage stand that turns slowly about its own vertical axis, so the bike on
// it shows every side. Turning does not move it: the garage's paging reads and
// sets only the positions of the bikes.

#include <glm/vec3.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class GarageTurntable : public engine::Component {
    VONDREL_CLASS(GarageTurntable)

    /// Degrees a second, in real time (the menu never pauses, but a paused run still shows it).
    float degreesPerSecond = 12.0f;

    void Start() override;
    void Update() override;

private:
    // kept here: angles read back from the rotation would jump at ±180°
    glm::vec3 startEuler_{0.0f};
    float turned_ = 0.0f;
};
