#pragma once
// Frame time as the game sees it. Game delta = real delta × time scale, capped
// at maximumDeltaTime; the unscaled delta is the real one.

#include <cstdint>

namespace engine {

class Time {
public:
    /// Seconds of game time this frame; 0 while the time scale is 0.
    static float deltaTime() { return state().deltaTime; }
    /// Real seconds this frame, whatever the time scale.
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    /// Seconds of game time since start.
    static double time() { return state().time; }
    /// Real seconds since start.
    static double unscaledTime() { return state().unscaledTime; }
    static float timeScale() { return state().timeScale; }
    static void SetTimeScale(float scale) { state().timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Frames since start; the first frame is 0.
    static std::int64_t frameCount() { return state().frameCount; }
    /// The frame count, or 0 outside a runtime (the log may write before one exists).
    static std::int64_t frameCountOrZero();
    /// Length of one physics step in game seconds.
    static constexpr float fixedDeltaTime = 0.02f;
    /// The cap on one frame's game delta.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// Main loop only: starts a frame that took realDelta seconds.
    static void BeginFrame(float realDelta);
    /// Main loop only: ends the frame (advances frameCount).
    static void EndFrame() { ++state().frameCount; }
    /// Back to the state of a fresh start (a new runtime starts so).
    static void Reset();

    /// The current runtime's clock.
    struct State {
        static constexpr int kRuntimeRank = 20;
        static constexpr const char* kRuntimeName = "time";
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        float timeScale = 1.0f;
        std::int64_t frameCount = 0;
    };

private:
    static State& state();
};

}  // namespace engine
