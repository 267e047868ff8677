/*
 * Remembers the boost and motor switches and derives the motor's target pitch; the one-shot
 * effects have empty bodies.
 */
#include "ride/RiderFxController.h"

VONDREL_REGISTER(RiderFxController) {
    cls.Field("targetPitch", &RiderFxController::targetPitch)
        .Field("isBoostFxOn", &RiderFxController::isBoostFxOn)
        .Field("isMotorSfxEnabled", &RiderFxController::isMotorSfxEnabled);
}

void RiderFxController::PlaySmallGoldLootFX() {}

void RiderFxController::PlayBoostGetFx() {}

void RiderFxController::SetOnOffBoostFx(bool isOn) {
    isBoostFxOn = isOn;
}

void RiderFxController::PlayOvertakeFx() {}

void RiderFxController::PlayStarGetFx() {}

void RiderFxController::SetMotorSfxEnabled(bool isEnabled) {
    isMotorSfxEnabled = isEnabled;
}

void RiderFxController::SetMotorPitch(float pitch) {
    // Halfway between the input and 1: 0 gives 0.5, 0.5 gives 0.75 and 1 gives 1. Nothing is
    // clamped, so 1.2 gives 1.1.
    targetPitch = (1.0f - pitch) * 0.5f + pitch;
}
