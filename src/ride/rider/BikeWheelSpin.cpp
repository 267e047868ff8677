/*
 * Rolls the wheels by the distance the rider covers each frame. Start finds the rider among the
 * ancestors, and Update turns speed into travel and travel into degrees for each wheel.
 */
#include "ride/rider/BikeWheelSpin.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ride/rider/RiderController.h"

VONDREL_REGISTER(BikeWheelSpin) {
    cls.Field("wheels", &BikeWheelSpin::wheels).Field("angles", &BikeWheelSpin::angles);
}

float BikeWheelSpin::DegreesPerUnit(float radius) {
    // A radius of 0.5 gives 2 radians, about 114.6 degrees per unit.
    return radius > 0.0f ? glm::degrees(1.0f / radius) : 0.0f;
}

void BikeWheelSpin::Start() {
    rider = GetComponentInParent<RiderController>();
}

void BikeWheelSpin::Update() {
    if (rider == nullptr) {
        return;
    }
    const float travel = rider->Velocity() * engine::Time::deltaTime();
    angles.resize(wheels.size(), 0.0f);
    for (size_t i = 0; i < wheels.size(); ++i) {
        engine::Transform* wheel = wheels[i];
        if (wheel == nullptr) {
            // A missing wheel keeps its slot, so angles still matches wheels by index.
            continue;
        }
        // turning about +x carries the top of the wheel forward (+z): rolling ahead
        const float turn = travel * DegreesPerUnit(wheel->localPosition.y);
        // Wrapping keeps the number small over a long ride: 350 + 20 becomes 10.
        angles[i] = std::fmod(angles[i] + turn, 360.0f);
        wheel->localRotation = engine::Transform::EulerToQuat({angles[i], 0.0f, 0.0f});
    }
}
