#pragma once
// The sparkle around the reward button: each child image twinkles in turn
// (grows, brightens, fades) and turns slowly, in real time, so the button
// draws the eye. Hiding the object stops it.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class RewardSparkle : public engine::Component {
    VONDREL_CLASS(RewardSparkle)

    /// Seconds for one twinkle of one star.
    float period = 1.6f;
    /// Degrees a second each star turns.
    float spinSpeed = 40.0f;

    void Update() override;

    /// 0 to 1 to 0 over one period; star i of n runs i/n of a period behind the first.
    static float Twinkle(double time, float period, int index, int count);
};
