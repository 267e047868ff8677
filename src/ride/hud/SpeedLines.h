#pragma once
// Wind streaks of a fast ride as plain numbers: how strong they are at a speed
// (none at a stroll, more as the bike nears its top speed, all of them on a
// boost), and one streak's flight outward from the road's vanishing point.
// SpeedLinesController draws them on the HUD; they take nothing from the
// game's random draws and touch nothing the ride is made of.

#include <glm/vec2.hpp>
#include <random>

namespace SpeedLines {

/// Below this speed (units per second) no streak shows; at full strength from fullSpeed.
inline constexpr float calmSpeed = 18.0f;
inline constexpr float fullSpeed = 40.0f;
/// Strength of a streak while not boosting never passes this.
inline constexpr float cruiseCeiling = 0.55f;
/// Canvas units from the vanishing point: streaks start here and leave past maxRadius.
inline constexpr float minRadius = 260.0f;
inline constexpr float maxRadius = 1000.0f;

struct Streak {
    float angle = 0.0f;   // radians around the vanishing point
    float radius = 0.0f;  // canvas units from it
    float speed = 1.0f;   // a streak's own pace, 0.7 to 1.3
};

/// 0 to 1: how strongly the streaks show at a speed, boosting or not.
float Intensity(float velocity, bool boosting);
/// A new streak at the start of its flight; seeded by the caller's own generator.
Streak Spawn(std::minstd_rand& random, bool anywhere);
/// One frame: outward by the ride's speed; a streak past maxRadius starts again.
Streak Step(Streak streak, float velocity, float dt, std::minstd_rand& random);
/// Length in canvas units of a streak drawn at this intensity and distance.
float Length(const Streak& streak, float intensity);
/// 0 to 1: a streak fades in from minRadius and fades as it leaves.
float Alpha(const Streak& streak, float intensity);
/// Where the streak's centre is drawn, from the vanishing point.
glm::vec2 Offset(const Streak& streak);

}  // namespace SpeedLines
