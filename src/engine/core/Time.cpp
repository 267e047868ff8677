/*
 * Advances the current runtime's clock: BeginFrame adds both deltas to the running times, and
 * Reset puts back a fresh start.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

Time::State& Time::state() {
    return Runtime::Part<State>();
}

std::int64_t Time::frameCountOrZero() {
    const State* s = Runtime::FindPart<State>();
    return s != nullptr ? s->frameCount : 0;
}

void Time::BeginFrame(float realDelta) {
    State& s = state();
    s.unscaledDeltaTime = std::max(0.0f, realDelta);
    // A real 2 s hitch at scale 1 adds 1/3 s of game time.
    s.deltaTime = std::min(s.unscaledDeltaTime * s.timeScale, maximumDeltaTime);
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
}

void Time::Reset() {
    state() = State{};
}

}  // namespace engine
