/*
 * Plays particle effects and the coin sound on request, and eases the motor's pitch every frame.
 * Awake builds the coin bursts into a ring that PlaySmallGoldLootFX steps through with
 * smallGoldFxIndex. SetMotorPitch only stores a target, which Update then approaches. Effects,
 * clip and motor may each be left unset, in which case that part is skipped.
 */
#include "ride/effects/RiderFxController.h"

#include <string>

#include "app/AudioManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "ride/effects/RiderEffects.h"

VONDREL_REGISTER(RiderFxController) {
    cls.Field("smallGoldLootAudioClip", &RiderFxController::smallGoldLootAudioClip)
        .Field("smallGoldLootFX", &RiderFxController::smallGoldLootFX)
        .Field("overtakeFx", &RiderFxController::overtakeFx)
        .Field("boostGetFx", &RiderFxController::boostGetFx)
        .Field("boostFx", &RiderFxController::boostFx)
        .Field("boostGroundFx", &RiderFxController::boostGroundFx)
        .Field("starFx", &RiderFxController::starFx)
        .Field("motorSfx", &RiderFxController::motorSfx)
        .Field("smallGoldFxIndex", &RiderFxController::smallGoldFxIndex)
        .Field("targetPitch", &RiderFxController::targetPitch);
}

namespace {

/// A copy of a particle system on a new object beside it: the same local pose, layer and
/// registered fields (so the same materials, bursts and shape). Children are not copied.
engine::ParticleSystem* CopyBurst(const engine::ParticleSystem& source, int number) {
    const engine::GameObject* from = source.gameObject();
    const engine::Transform* fromTransform = from->transform();
    engine::GameObject* copy =
        engine::GameObject::Create(from->name() + " (" + std::to_string(number) + ")");
    copy->SetActive(false);  // no Awake (and no play on awake) before the fields are set
    // The copy shares the source's parent, so the local pose taken over below puts it in the same
    // place.
    copy->transform()->SetParent(fromTransform->parent(), false);
    copy->transform()->localPosition = fromTransform->localPosition;
    copy->transform()->localRotation = fromTransform->localRotation;
    copy->transform()->localScale = fromTransform->localScale;
    copy->layer = from->layer;
    auto* burst = copy->AddComponent<engine::ParticleSystem>();
    engine::LoadContext context("copy of " + fromTransform->path(), copy, nullptr);
    context.SetCurrent(copy, "ParticleSystem");
    // Climbs from the particle system's class through its bases, so inherited fields are copied
    // too. Each value is written out of the source and read into the copy, so a field that is not
    // registered does not come across this way.
    for (const engine::ClassInfo* info = source.classInfo(); info != nullptr; info = info->base()) {
        for (const engine::FieldInfo& field : info->fields) {
            field.read(*burst, field.write(source), context);
        }
    }
    burst->sharedMaterials = source.sharedMaterials;  // also materials that have no path
    copy->SetActive(true);
    return burst;
}

void Play(engine::ParticleSystem* fx) {
    if (fx != nullptr) {
        fx->Play();
    }
}

void Stop(engine::ParticleSystem* fx) {
    if (fx != nullptr) {
        fx->Stop();
    }
}

}  // namespace

void RiderFxController::Awake() {
    BuildCoinBurstPool();
}

void RiderFxController::BuildCoinBurstPool() {
    // Emptied first so that a rebuild does not keep earlier entries. With no template burst the
    // list stays empty, and coins play only their sound.
    smallGoldLootFxList.clear();
    smallGoldFxIndex = 0;
    if (smallGoldLootFX == nullptr) {
        return;
    }
    smallGoldLootFxList.push_back(smallGoldLootFX);
    // Starts at 1 because the template's own burst holds slot 0; the copies' names end in (1) to
    // (4).
    for (int i = 1; i < coinBurstPoolSize; ++i) {
        smallGoldLootFxList.push_back(CopyBurst(*smallGoldLootFX, i));
    }
}

void RiderFxController::Update() {
    if (motorSfx != nullptr) {
        // The source's own pitch is the state of the glide. From 1 toward 0.875 with a frame of
        // 0.02 s the factor is 0.1, giving 0.9875.
        motorSfx->pitch =
            RiderEffects::MotorPitchStep(motorSfx->pitch, targetPitch, engine::Time::deltaTime());
    }
}

void RiderFxController::PlaySmallGoldLootFX() {
    if (!smallGoldLootFxList.empty()) {
        // The index is a public, registered field and can be changed from outside, so it is
        // brought back into range before it is used.
        if (smallGoldFxIndex < 0 ||
            smallGoldFxIndex >= static_cast<int>(smallGoldLootFxList.size())) {
            smallGoldFxIndex = 0;
        }
        Play(smallGoldLootFxList[static_cast<size_t>(smallGoldFxIndex)]);
        // Wraps from 4 to 0 with a full pool, so the sixth coin plays the first burst again.
        smallGoldFxIndex = (smallGoldFxIndex + 1) % static_cast<int>(smallGoldLootFxList.size());
    }
    if (smallGoldLootAudioClip != nullptr) {
        AudioManager::GetSharedInstance()->PlaySimpleSound(smallGoldLootAudioClip, 1.0f, false);
    }
}

void RiderFxController::PlayBoostGetFx() {
    Play(boostGetFx);
}

void RiderFxController::SetOnOffBoostFx(bool isOn) {
    if (isOn) {
        Play(boostFx);
        Play(boostGroundFx);
    } else {
        Stop(boostFx);
        // The ground trail is shared with PlayOvertakeFx, so ending a boost also stops one that an
        // overtake started.
        Stop(boostGroundFx);
    }
}

void RiderFxController::PlayOvertakeFx() {
    Play(overtakeFx);
    Play(boostGroundFx);
}

void RiderFxController::PlayStarGetFx() {
    Play(starFx);
}

void RiderFxController::SetMotorSfxEnabled(bool isEnabled) {
    if (motorSfx == nullptr) {
        return;
    }
    motorSfx->SetEnabled(isEnabled);
    // an enabled motor sounds again, as it did when it woke
    if (isEnabled && motorSfx->clip != nullptr && !motorSfx->isPlaying()) {
        motorSfx->Play();
    }
}

void RiderFxController::SetMotorPitch(float pitch) {
    // The argument is the speed ratio, not a pitch: 0.8 gives 0.2 × 0.5 + 0.8 = 0.9. It is heard
    // gradually, through Update.
    targetPitch = RiderEffects::MotorTargetPitch(pitch);
}
