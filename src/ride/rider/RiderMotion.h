#pragma once
// The rider's per-frame rules as plain functions of their inputs, so the
// numbers can be checked without a scene. RiderController calls them once per
// frame with the frame's game-time delta (seconds); distances are world units.

namespace RiderMotion {

/// Steering is limited to x in [−roadHalfWidth, roadHalfWidth].
inline constexpr float roadHalfWidth = 4.5f;
/// Jump take-off speed (units/s) and gravity (units/s²).
inline constexpr float jumpV0 = 15.0f;
inline constexpr float jumpGravity = 26.0f;
/// How far an oil slide throws the bike sideways, and how long the finger is ignored.
inline constexpr float slideOffset = 3.0f;
inline constexpr float slideDuration = 0.5f;
/// Share of the top speed left after a crash.
inline constexpr float crashSpeedRatio = 0.75f;
/// Camera shake on a crash, seconds.
inline constexpr float crashShakeDuration = 0.3f;
/// The finger indicator floats this high, this far behind the rider.
inline constexpr float fingerIndicatorHeight = 0.3f;
inline constexpr float fingerIndicatorBehind = 2.0f;

/// A steering position clamped to the road.
float ClampToRoad(float x);

/// Forward speed outside a boost: climbs by acceleration × dt and never exceeds the cap;
/// a speed above the cap (just after a boost) falls back to it at once.
float CruiseVelocity(float velocity, float acceleration, float maxVelocity, float dt);

/// Height of a jump t seconds after take-off: v0 × t − ½ × gravity × t².
float JumpHeight(float t, float v0 = jumpV0, float gravity = jumpGravity);
/// Seconds from take-off until the height is 0 again (2 × v0 / gravity).
float JumpFlightTime(float v0 = jumpV0, float gravity = jumpGravity);
/// Highest point of a jump (v0² / (2 × gravity)) and when it is reached (v0 / gravity).
float JumpPeakHeight(float v0 = jumpV0, float gravity = jumpGravity);
float JumpPeakTime(float v0 = jumpV0, float gravity = jumpGravity);

/// One frame of a jump in the air.
struct JumpFrame {
    /// The bike's height this frame; exactly 0 on the landing frame, never below.
    float height = 0.0f;
    /// Time since take-off for the next frame (0 once landed).
    float jumpTime = 0.0f;
    /// The jump came down this frame.
    bool landed = false;
};
/// The height uses the time before this frame; the jump lands in the first frame whose
/// height would be below the road.
JumpFrame StepJump(float jumpTime, float dt, float v0 = jumpV0, float gravity = jumpGravity);

/// The new lateral position when steering from x toward target: handling units per
/// second while more than one unit away, an exponential approach at rate handling
/// within the last unit, and never past the target.
float SteerStep(float x, float target, float handling, float dt);

/// The smoothed lean fed to the animators: lerp(lean, 3 × offset, dt × handling × 2),
/// the lerp factor clamped to [0, 1]; offset is target − x before the move.
float LeanStep(float lean, float offset, float handling, float dt);

/// Where an oil slide throws the bike: 3 units to the side the player steers to
/// (to the left when not steering right), limited to the road.
float SlideTarget(float x, float targetPosX);
/// The bike model's yaw during that slide: −45 when sliding right, 45 when left.
float SlideYaw(float x, float targetPosX);

/// Gold for a pickup worth amount: the bike's extra gold is added, truncated to a whole
/// number (1 coin with extra gold 2.7 is worth 3).
int GoldWithExtra(int amount, float extraGold);

/// The chase camera's smoothing rate for the next frame: it glides by 5 per second up
/// during a boost and down otherwise, between a + 5 and a + 15 where
/// a = (maxVelocity − 25) × 0.15.
float FollowFactorStep(float followFactor, float maxVelocity, bool isBoost, float dt);
float FollowFactorMin(float maxVelocity);
float FollowFactorMax(float maxVelocity);

/// The steering target while a steering key is held: moved by handling units per second
/// in direction (−1 left, +1 right, 0 both or none), limited to the road.
float KeyboardSteerTarget(float target, int direction, float handling, float dt);

}  // namespace RiderMotion
