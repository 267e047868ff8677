#pragma once
// The spin of coins and stars: their animation state "CoinAnimation" starts at
// a time set by the pickup's world z, so pickups along the track turn out of
// step with each other.

namespace engine {
class Animation;
class Transform;
}  // namespace engine

namespace PickupSpin {

/// The name of the spin state in a pickup's animation.
inline constexpr const char* stateName = "CoinAnimation";

/// Sets the spin state's time from the pickup's world z; nothing without the state.
void SetPhase(engine::Animation* rotateAni, const engine::Transform& pickup);

}  // namespace PickupSpin
