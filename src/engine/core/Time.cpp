/*
 * Turns one measured frame length into a real clock and a scaled, capped game clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realDelta) {
    // A negative delta counts as zero, so neither clock runs backwards.
    unscaledDeltaTime_ = std::max(0.0f, realDelta);
    deltaTime_ = std::min(unscaledDeltaTime_ * timeScale_, maximumDeltaTime);
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    time_ = unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
}

}  // namespace engine
