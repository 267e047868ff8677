#pragma once
// The rider's tint pulse during invincibility. Until the effects are built
// this stand-in holds only what the rider calls: whether the pulse is on and
// its colour; it tints nothing.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

class RiderColorController : public engine::Component {
    VONDREL_CLASS(RiderColorController)

    /// Starts the pulse toward color; flickSpeed per second.
    void SetOnFlickColor(engine::Color color, float flickSpeed);
    void SetOffFlickColor();

    bool isColorFlicking = false;
    engine::Color flickColor = engine::Color::Black();
    float flickSpeedMultiply = 0.0f;
};
