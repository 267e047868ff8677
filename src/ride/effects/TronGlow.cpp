/*
 * Advances a glow by value: each function changes its own copy of the state and returns it, so the
 * caller has to store the result.
 */
#include "ride/effects/TronGlow.h"

#include <algorithm>

namespace TronGlow {

State Step(State s, const Settings& settings, float dt) {
    if (!s.isOn) {
        return s;
    }
    // Testing the direction too makes each crossing turn once. With maximum 1 and steps of 0.1, a
    // guide at 1.05 only turns in this frame and falls to 0.95 in the next.
    if (s.isIncrease && s.guideTronPower > settings.maxValue) {
        s.isIncrease = false;
        return s;
    }
    if (!s.isIncrease && s.guideTronPower < settings.minValue) {
        if (s.isCycle) {
            s.isIncrease = true;
        } else {
            s.isOn = false;
        }
        return s;
    }
    s.guideTronPower += (s.isIncrease ? settings.delta : -settings.delta) * dt;
    // Follows the guide already moved above; the clamp makes frames longer than a third of a
    // second land on it.
    s.tronPower += (s.guideTronPower - s.tronPower) * std::clamp(followRate * dt, 0.0f, 1.0f);
    return s;
}

State FadeOut(State s) {
    s.isOn = true;
    s.isCycle = false;
    s.isIncrease = false;
    return s;
}

State SwitchOff(State s) {
    s = FadeOut(s);
    s.tronPower = 0.0f;
    s.guideTronPower = 0.0f;
    // dark at once and for good: a fade from 0 would only dip below it
    s.isOn = false;
    return s;
}

}  // namespace TronGlow
