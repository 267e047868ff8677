/*
 * Computes wind streaks without drawing anything or keeping state: the caller owns the streaks and
 * the generator. Spawn makes a streak, Step moves it outward each frame and respawns it past
 * maxRadius, and Length, Alpha and Offset turn it into something to draw, scaled by Intensity.
 */
#include "ride/hud/SpeedLines.h"

#include <algorithm>
#include <cmath>

namespace SpeedLines {
namespace {

constexpr float kTwoPi = 6.28318531f;
// canvas units a streak flies per unit of ride speed
constexpr float kPace = 38.0f;

float Uniform(std::minstd_rand& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

}  // namespace

float Intensity(float velocity, bool boosting) {
    if (boosting) {
        return 1.0f;
    }
    // At speed 29, t is 0.5 and the smooth curve gives 0.55 × 0.25 × 2 = 0.275.
    const float t = std::clamp((velocity - calmSpeed) / (fullSpeed - calmSpeed), 0.0f, 1.0f);
    return cruiseCeiling * t * t * (3.0f - 2.0f * t);
}

Streak Spawn(std::minstd_rand& random, bool anywhere) {
    Streak s;
    s.angle = Uniform(random, 0.0f, kTwoPi);
    // Scattered radii suit the first fill; respawned streaks all begin at minRadius.
    s.radius = anywhere ? Uniform(random, minRadius, maxRadius) : minRadius;
    s.speed = Uniform(random, 0.7f, 1.3f);
    return s;
}

Streak Step(Streak streak, float velocity, float dt, std::minstd_rand& random) {
    // farther out a streak seems to pass faster, as the roadside does
    streak.radius +=
        kPace * std::max(velocity, 0.0f) * streak.speed * dt * (0.5f + streak.radius / minRadius);
    if (streak.radius > maxRadius) {
        return Spawn(random, false);
    }
    return streak;
}

float Length(const Streak& streak, float intensity) {
    return (40.0f + 220.0f * intensity) * (streak.radius / maxRadius + 0.3f);
}

float Alpha(const Streak& streak, float intensity) {
    // Alpha is 0 at both ends, which hides the jump from maxRadius back to minRadius.
    const float in = std::clamp((streak.radius - minRadius) / 120.0f, 0.0f, 1.0f);
    const float out = std::clamp((maxRadius - streak.radius) / 200.0f, 0.0f, 1.0f);
    return intensity * in * out;
}

glm::vec2 Offset(const Streak& streak) {
    return {std::cos(streak.angle) * streak.radius, std::sin(streak.angle) * streak.radius};
}

}  // namespace SpeedLines
