#pragma once
// The bike's effects and motor sound. Until the effects are built this
// stand-in holds only what the rider, the contact handler and the screens
// call: it remembers the boost trail state and the motor's target pitch and
// plays nothing.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class RiderFxController : public engine::Component {
    VONDREL_CLASS(RiderFxController)

    void PlaySmallGoldLootFX();
    void PlayBoostGetFx();
    void SetOnOffBoostFx(bool isOn);
    void PlayOvertakeFx();
    void PlayStarGetFx();
    void SetMotorSfxEnabled(bool isEnabled);
    /// pitch: velocity / top speed; the motor glides to 0.5 + 0.5 × pitch.
    void SetMotorPitch(float pitch);

    float targetPitch = 1.0f;
    bool isBoostFxOn = false;
    bool isMotorSfxEnabled = true;
};
