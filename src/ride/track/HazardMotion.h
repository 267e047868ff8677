#pragma once
// The numbers of the pads and hazards as plain functions, so they can be checked
// without a scene: proximity triggers, the coin arc over a jump board, the spin
// phase of pickups, the stone weight's swing, the wheat group's push and the
// timing of the charging truck and bison. The components call these once per
// frame with the frame's game-time delta (seconds); distances are world units
// along the track (+z), speeds units per second.

#include <glm/vec3.hpp>
#include <vector>

namespace HazardMotion {

// --- proximity triggers ---

/// A hazard that acts before the rider arrives fires this far ahead of the rider:
/// leadTime seconds of travel at the rider's top speed, whatever the bike.
float TriggerDistance(float maxVelocity, float leadTime);
/// True once the rider is within triggerDistance of the hazard, or past it.
bool IsWithinTrigger(float riderZ, float hazardZ, float triggerDistance);

/// Lead times fixed by the hazards themselves, in seconds of travel at top speed.
inline constexpr float trapPadLeadTime = 1.5f;  // trap board, manhole, lava break
inline constexpr float stoneWeightLeadTime = 5.0f;
inline constexpr float collapsedLavaLeadTime = 3.0f;
inline constexpr float wheatGroupDefaultLeadTime = 1.5f;

// --- pickups ---

/// Animation time (seconds) a pickup's spin starts at, from its world z: pickups at
/// different z turn out of step (50 units apart = one second apart).
float SpinPhase(float worldZ);

/// Local position of coin i (0-based) of an arc of coinCount coins over a jump board:
/// height 2.5 + 2.5 × sin(18° × i), z = c × (i + 1) with c = maxVelocity / (coinCount − 1).
/// An arc of eleven runs from 0.1 × to 1.1 × maxVelocity ahead of the board, one second
/// of travel at top speed. An arc needs two coins; a lone coin is spaced as if it had two.
glm::vec3 CoinArcPosition(int index, int coinCount, float maxVelocity);
std::vector<glm::vec3> CoinArcPositions(int coinCount, float maxVelocity);

// --- stone weight ---

/// Swing phase in degrees after one more frame: 180° a second, a period of 2 s.
float StoneWeightPhaseStep(float currRotTime, float dt);
/// The weight's roll about z in degrees for a phase: 40 × sin(phase), a ±40° pendulum.
float StoneWeightAngle(float currRotTime);

// --- wheat group ---

/// Units per second a wheat group moves across the road: toward the other side,
/// to negative x from x above 0, to positive x otherwise (also from the centre).
glm::vec3 WheatVelocity(float x);
inline constexpr float wheatSpeed = 15.0f;

// --- charging truck and bison ---

/// Both run toward the rider so that they meet the rider, at top speed, where they
/// were placed: each starts that many seconds of its own travel further down the
/// track and starts running when the rider is the same number of seconds away.
inline constexpr float chargeLeadTime = 2.5f;
/// The bison's speed, units per second.
inline constexpr float bisonVelocity = 24.0f;

/// How far down the track (+z) from where it was placed a charger waits.
float ChargeStartOffset(float chargerVelocity);
/// True once the rider at riderZ is chargeLeadTime seconds away at playerVelocity from
/// originZ, the place where charger and rider are meant to meet.
bool ChargeShouldStart(float originZ, float riderZ, float playerVelocity);
/// The charger's z after one more frame running toward the rider.
float ChargeStep(float z, float chargerVelocity, float dt);

/// The truck's horn: counts down from hornStartDelay once the truck runs, honks once
/// when it drops below 0 and then waits hornSilence (so it honks only once).
inline constexpr float hornStartDelay = 0.1f;
inline constexpr float hornSilence = 1000.0f;
struct HornFrame {
    float hornCoolTime = 0.0f;
    bool honk = false;
};
HornFrame HornStep(float hornCoolTime, float dt);

}  // namespace HazardMotion
