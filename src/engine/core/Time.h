#pragma once
// Frame time as the game sees it. Game delta = real delta × time scale, capped
// at maximumDeltaTime; the unscaled delta is the real one.

#include <cstdint>

namespace engine {

class Time {
public:
    /// Seconds of game time this frame; 0 while the time scale is 0.
    static float deltaTime() { return deltaTime_; }
    /// Real seconds this frame, whatever the time scale.
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Seconds of game time since start.
    static double time() { return time_; }
    /// Real seconds since start.
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    /// Frames since start; the first frame is 0.
    static std::int64_t frameCount() { return frameCount_; }
    /// Length of one physics step in game seconds.
    static constexpr float fixedDeltaTime = 0.02f;
    /// The cap on one frame's game delta.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// Main loop only: starts a frame that took realDelta seconds.
    static void BeginFrame(float realDelta);
    /// Main loop only: ends the frame (advances frameCount).
    static void EndFrame() { ++frameCount_; }
    /// Tests: back to the state of a fresh start.
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline std::int64_t frameCount_ = 0;
};

}  // namespace engine
