#pragma once
// On the rider root: the pulsing tint of the rider's materials during
// invincibility. The emission colour swings between black and the pulse
// colour (a full swing down and up takes 2 / flickSpeed seconds) and goes
// back to black when the pulse stops. It writes through the rider, which owns
// the list of materials to tint.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

class RiderController;

class RiderColorController : public engine::Component {
    VONDREL_CLASS(RiderColorController)

    /// Starts the pulse from full color, falling first; flickSpeed per second.
    void SetOnFlickColor(engine::Color color, float flickSpeed);
    /// Stops the pulse; the emission goes back to black.
    void SetOffFlickColor();

    /// The RiderController on this object, found in Awake.
    RiderController* rider = nullptr;
    bool isColorFlicking = false;
    engine::Color flickColor = engine::Color::Black();
    bool isIncrease = false;
    /// 0 to 1: where the pulse is between black and flickColor.
    float flickTime = 0.0f;
    /// Per second.
    float flickSpeedMultiply = 0.0f;

    void Awake() override;
    void Update() override;

private:
    void SetEmission(const engine::Color& color);
};
