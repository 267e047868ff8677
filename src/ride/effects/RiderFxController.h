#pragma once
// On every bike template: the particle effects of pickups and boosts, and the
// motor sound whose pitch glides after the speed. It holds no game rules: the
// rider, the contact handler and the pause and result screens drive it.
//
// The coin burst is pooled: the burst set in the template and four copies of
// it made beside it in Awake play in turn, so up to five can run at once.

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

class RiderFxController : public engine::Component {
    VONDREL_CLASS(RiderFxController)

    /// The next coin burst of the pool and the coin sound.
    void PlaySmallGoldLootFX();
    void PlayBoostGetFx();
    /// The boost trail and ground trail, on or off.
    void SetOnOffBoostFx(bool isOn);
    void PlayOvertakeFx();
    void PlayStarGetFx();
    /// The pause screen silences the motor while open, the result screen for good.
    void SetMotorSfxEnabled(bool isEnabled);
    /// pitch: velocity / top speed; the motor glides to 0.5 + 0.5 × pitch.
    void SetMotorPitch(float pitch);

    /// Coin bursts in the pool.
    static constexpr int coinBurstPoolSize = 5;

    // --- scene settings ---
    engine::AudioClip* smallGoldLootAudioClip = nullptr;
    engine::ParticleSystem* smallGoldLootFX = nullptr;
    engine::ParticleSystem* overtakeFx = nullptr;
    engine::ParticleSystem* boostGetFx = nullptr;
    engine::ParticleSystem* boostFx = nullptr;
    engine::ParticleSystem* boostGroundFx = nullptr;
    engine::ParticleSystem* starFx = nullptr;
    engine::AudioSource* motorSfx = nullptr;

    // --- computed ---
    /// smallGoldLootFX and its four copies.
    std::vector<engine::ParticleSystem*> smallGoldLootFxList;
    /// The burst the next coin plays.
    int smallGoldFxIndex = 0;
    /// The pitch the motor glides to.
    float targetPitch = 1.0f;

    void Awake() override;
    void Update() override;

private:
    void BuildCoinBurstPool();
};
