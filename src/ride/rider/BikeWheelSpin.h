#pragma once
// On a wheeled bike template: turns the wheel nodes about their local x as the
// bike rolls forward, at the speed of the rider carrying the bike. The tyres
// touch the road at y = 0, so a wheel's height above the bike's origin is its
// radius and one unit of travel turns it by 1 / radius radians. The wheels
// stand still while the game time does, and on a bike no rider carries (a
// garage model).

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class RiderController;

class BikeWheelSpin : public engine::Component {
    VONDREL_CLASS(BikeWheelSpin)

    /// Degrees a wheel of this radius (units) turns per unit of travel; 0 for a radius of 0.
    static float DegreesPerUnit(float radius);

    /// The wheel nodes, children of the bike with their axle at their origin.
    std::vector<engine::Transform*> wheels;
    /// Degrees turned so far, one per wheel, kept in [0, 360).
    std::vector<float> angles;
    /// The rider carrying the bike, found among its ancestors when it starts.
    RiderController* rider = nullptr;

    void Start() override;
    void Update() override;
};
