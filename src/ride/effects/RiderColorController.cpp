/*
 * Keeps the state of a colour pulse and turns it into an emission colour each frame. Starting or
 * stopping the pulse writes a colour at once; in between, Update advances the state with
 * RiderEffects and writes the result.
 */
#include "ride/effects/RiderColorController.h"

#include "engine/core/Time.h"
#include "ride/effects/RiderEffects.h"
#include "ride/rider/RiderController.h"

VONDREL_REGISTER(RiderColorController) {
    cls.Field("isColorFlicking", &RiderColorController::isColorFlicking)
        .Field("flickColor", &RiderColorController::flickColor)
        .Field("isIncrease", &RiderColorController::isIncrease)
        .Field("flickTime", &RiderColorController::flickTime)
        .Field("flickSpeedMultiply", &RiderColorController::flickSpeedMultiply);
}

void RiderColorController::Awake() {
    rider = GetComponent<RiderController>();
}

void RiderColorController::SetOnFlickColor(engine::Color color, float flickSpeed) {
    isColorFlicking = true;
    flickColor = color;
    // Matches the full colour written below, so the first Update carries on without a jump. A call
    // during a pulse restarts it from here.
    flickTime = 1.0f;
    isIncrease = false;
    flickSpeedMultiply = flickSpeed;
    SetEmission(color);
}

void RiderColorController::SetOffFlickColor() {
    isColorFlicking = false;
    // Update returns early from now on, so without this write the last tint would stay.
    SetEmission(engine::Color::Black());
}

void RiderColorController::Update() {
    if (!isColorFlicking) {
        return;
    }
    const RiderEffects::Flick next = RiderEffects::FlickStep(
        {flickTime, isIncrease}, flickSpeedMultiply, engine::Time::deltaTime());
    flickTime = next.flickTime;
    isIncrease = next.isIncrease;
    SetEmission(RiderEffects::FlickColor(flickColor, flickTime));
}

void RiderColorController::SetEmission(const engine::Color& color) {
    // Covers a call that comes before Awake. With no rider on the object the colour is dropped.
    if (rider == nullptr) {
        rider = GetComponent<RiderController>();
    }
    if (rider != nullptr) {
        rider->SetPlayerEmissionColor(color);
    }
}
