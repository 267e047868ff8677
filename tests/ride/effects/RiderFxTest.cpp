// The rider's effects over frames in a ride, with the real effects template on
// a test bike: the coin burst pool, the boost particles, the motor's pitch and
// its silencing, the invincibility tint, and glowing materials.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "app/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "ride/effects/RiderFxController.h"
#include "ride/effects/TronEffectController.h"
#include "support/RideFixture.h"

namespace {

using ride_test::Frames;
using ride_test::kDt;

class RiderFxTest : public ride_test::RideFixture {
protected:
    void StartRide() {
        BuildRide();
        bike.document = {
            {"name", "TestBike"},
            {"children",
             {{{"name", "Sheet"}}, {{"template", "Prefab/InGame/RiderFx"}, {"name", "Fx"}}}}};
        rider->bikePrefabs = {&bike};
        // a painted part of the rider, so the tint has a material to colour
        engine::GameObject* body = engine::GameObject::Create("Body", riderObject->transform());
        body->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&paint);
        Run(1);
        fx = rider->riderFxCtrl;
        ASSERT_NE(fx, nullptr);
    }
    engine::Color Emission() const { return paint.GetColor("_Color"); }

    engine::Prefab bike;
    engine::Material paint;
    RiderFxController* fx = nullptr;
};

TEST_F(RiderFxTest, FiveCoinBurstsTakeTurnsAndTheSixthCoinReusesTheFirst) {
    StartRide();
    ASSERT_EQ(fx->smallGoldLootFxList.size(), 5u);
    const engine::ParticleSystem* original = fx->smallGoldLootFX;
    EXPECT_EQ(fx->smallGoldLootFxList[0], original);
    std::set<const engine::ParticleSystem*> distinct;
    for (const engine::ParticleSystem* burst : fx->smallGoldLootFxList) {
        distinct.insert(burst);
        // copies made beside the original, with its place and its settings
        EXPECT_EQ(burst->transform()->parent(), original->transform()->parent());
        EXPECT_EQ(burst->transform()->localPosition, original->transform()->localPosition);
        ASSERT_EQ(burst->bursts.size(), 1u);
        EXPECT_EQ(burst->bursts[0].count, original->bursts[0].count);
        EXPECT_EQ(burst->startColor, original->startColor);
        EXPECT_FALSE(burst->isPlaying());  // nothing plays before a coin
    }
    EXPECT_EQ(distinct.size(), 5u);

    for (int coin = 0; coin < 5; ++coin) {
        fx->PlaySmallGoldLootFX();
        EXPECT_TRUE(fx->smallGoldLootFxList[static_cast<size_t>(coin)]->isPlaying()) << coin;
        EXPECT_EQ(fx->smallGoldFxIndex, (coin + 1) % 5);
    }
    Run(1);
    for (const engine::ParticleSystem* burst : fx->smallGoldLootFxList) {
        EXPECT_EQ(burst->particleCount(), original->bursts[0].count);
    }
    fx->PlaySmallGoldLootFX();  // the sixth: the first burst again
    EXPECT_EQ(fx->smallGoldFxIndex, 1);
    EXPECT_TRUE(AudioManager::GetSharedInstance()->effectSource()->isPlaying());
}

TEST_F(RiderFxTest, BoostParticlesRunForTheBoostAndThePickupFlashesOnEveryCharge) {
    StartRide();
    EXPECT_FALSE(fx->boostFx->isEmitting());
    rider->AddBoost(100);
    EXPECT_TRUE(fx->boostGetFx->isPlaying());
    EXPECT_TRUE(fx->boostFx->isEmitting());
    EXPECT_TRUE(fx->boostGroundFx->isEmitting());
    RunSeconds(1.0f);
    EXPECT_GT(fx->boostFx->particleCount(), 0);
    RunSeconds(1.1f);
    EXPECT_FALSE(fx->boostFx->isEmitting());
    EXPECT_FALSE(fx->boostGroundFx->isEmitting());
    RunSeconds(1.0f);
    EXPECT_EQ(fx->boostFx->particleCount(), 0);
}

TEST_F(RiderFxTest, TheMotorPitchGlidesDownAfterACrashAndBackUpWithTheSpeed) {
    StartRide();
    RunSeconds(1.0f);
    ASSERT_NE(fx->motorSfx, nullptr);
    EXPECT_NEAR(fx->motorSfx->pitch, 1.0f, 1e-4f);
    EXPECT_TRUE(fx->motorSfx->isPlaying());
    rider->HitByObstacle(0);
    float previous = fx->motorSfx->pitch;
    float lowest = previous;
    for (int i = 0; i < Frames(1.5f); ++i) {
        Run(1);
        const float pitch = fx->motorSfx->pitch;
        // never a jump: at most 5 × dt of the way to a target at least 0.875
        EXPECT_LE(std::fabs(pitch - previous), 5.0f * kDt * 0.125f + 1e-5f) << i;
        lowest = std::min(lowest, pitch);
        previous = pitch;
    }
    EXPECT_GT(lowest, 0.875f);
    EXPECT_LT(lowest, 0.95f);
    RunSeconds(2.0f);  // back at top speed
    EXPECT_NEAR(fx->motorSfx->pitch, 1.0f, 1e-3f);
    // a boost drives it above 1
    rider->AddBoost(100);
    RunSeconds(1.0f);
    EXPECT_GT(fx->motorSfx->pitch, 1.2f);
}

TEST_F(RiderFxTest, ThePauseScreenSilencesTheMotorAndItSoundsAgainAfter) {
    StartRide();
    ASSERT_TRUE(fx->motorSfx->isPlaying());
    fx->SetMotorSfxEnabled(false);
    EXPECT_FALSE(fx->motorSfx->enabled());
    EXPECT_FALSE(fx->motorSfx->isPlaying());
    fx->SetMotorSfxEnabled(true);
    EXPECT_TRUE(fx->motorSfx->enabled());
    EXPECT_TRUE(fx->motorSfx->isPlaying());
}

TEST_F(RiderFxTest, InvincibilityPulsesTheRidersPaintBetweenGreyAndBlack) {
    StartRide();
    EXPECT_EQ(Emission(), engine::Color::Black());
    rider->HitByObstacle(0);
    EXPECT_TRUE(colorCtrl->isColorFlicking);
    EXPECT_EQ(Emission(), RiderController::invincibilityFlickColor);
    const float step = 5.0f * kDt;
    Run(Frames(0.2f));  // 12.8 steps of 5/64 from 1: at black (clamped)
    EXPECT_LE(Emission().r, 0.5f * step);
    Run(Frames(0.2f));
    EXPECT_GE(Emission().r, 0.5f * (1.0f - 2.0f * step));
    for (int i = 0; i < Frames(1.0f); ++i) {
        Run(1);
        ASSERT_GE(Emission().r, 0.0f);
        ASSERT_LE(Emission().r, 0.5f);
    }
    RunSeconds(2.0f);  // 3 s after the crash the pulse stops and the paint is plain again
    EXPECT_FALSE(colorCtrl->isColorFlicking);
    EXPECT_EQ(Emission(), engine::Color::Black());
}

// Glowing objects on their own
class GlowTest : public testing_support::WorldFixture {
protected:
    TronEffectController* Glowing(const char* name, float delta, float minValue, float maxValue) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&glow);
        auto* tron = go->AddComponent<TronEffectController>();
        tron->_delta = delta;
        tron->_minValue = minValue;
        tron->_maxValue = maxValue;
        return tron;
    }
    float Glow() const { return glow.GetFloat("_TronPower"); }
    engine::Material glow;
};

TEST_F(GlowTest, AGlowCyclesInTheSharedMaterialAndAZeroRateIsDark) {
    glow.SetFloat("_TronPower", 0.7f);
    TronEffectController* dark = Glowing("Dark", 0.0f, 0.0f, 1.0f);
    RunFrames(1);
    EXPECT_EQ(Glow(), 0.0f);  // dark from the start
    EXPECT_FALSE(dark->_isOn);
    engine::GameObject::Destroy(dark->gameObject());
    RunFrames(1);

    TronEffectController* tron = Glowing("Sign", 2.0f, 0.0f, 1.0f);
    float highest = 0.0f;
    float previous = 0.0f;
    bool fell = false;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        EXPECT_EQ(Glow(), tron->_tronPower);
        highest = std::max(highest, Glow());
        fell = fell || Glow() < previous;
        previous = Glow();
    }
    EXPECT_GT(highest, 0.5f);
    EXPECT_LT(highest, 1.05f);
    EXPECT_TRUE(fell);
    EXPECT_TRUE(tron->_isOn);

    // held at a glow, then switched off: it fades toward its minimum and stops there
    tron->SetOnTronEffect(0.9f);
    EXPECT_FLOAT_EQ(Glow(), 0.9f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(Glow(), 0.9f);  // held: no animation
    tron->SetOffTronEffect(false);
    RunFrames(120);
    EXPECT_FALSE(tron->_isOn);
    EXPECT_LT(tron->_guideTronPower, 0.0f);
    EXPECT_LT(Glow(), 0.5f);
    const float stopped = Glow();
    RunFrames(30);
    EXPECT_EQ(Glow(), stopped);
    tron->SetOffTronEffect(true);
    EXPECT_EQ(Glow(), 0.0f);
}

}  // namespace
