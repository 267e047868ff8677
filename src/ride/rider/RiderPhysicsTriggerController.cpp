/*
 * Turns the trigger volumes a rider passes through into effects on the ride. The engine's enter
 * and exit events are reduced to the object touched, and the pad component is looked up from it.
 * On entry the pad reacts first, then a switch on its kind calls the rider's own methods for gold,
 * boost, slide, jump or hit. Leaving a pad does nothing to the rider directly.
 */
#include "ride/rider/RiderPhysicsTriggerController.h"

#include "app/AudioManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "ride/effects/RiderFxController.h"
#include "ride/rider/RiderController.h"
#include "ride/track/TriggerComponentController.h"

using Type = TriggerComponentController::TriggerComponentType;

VONDREL_REGISTER(RiderPhysicsTriggerController) {}

void RiderPhysicsTriggerController::Awake() {
    padLine_.reserve(96);  // "Rider enters " and a pad's name
    rider = GetComponent<RiderController>();
}

void RiderPhysicsTriggerController::OnTriggerEnter(engine::Collider* other) {
    if (other != nullptr) {
        ProcessPadEntry(other->gameObject());
    }
}

void RiderPhysicsTriggerController::OnTriggerExit(engine::Collider* other) {
    if (other != nullptr) {
        ProcessPadExit(other->gameObject());
    }
}

void RiderPhysicsTriggerController::ProcessPadEntry(engine::GameObject* volume) {
    if (volume == nullptr) {
        return;
    }
    auto* pad = volume->GetComponentInParent<TriggerComponentController>();
    if (pad == nullptr) {
        return;
    }
    // The kind is read before the pad reacts, so the switch below does not depend on what the
    // reaction does to the pad.
    const Type kind = pad->TriggerCompType();
    // one line per pad met: a ride's trace reads as the list of what the rider went through
    padLine_.assign("Rider enters ").append(pad->gameObject()->name());
    engine::Debug::LogDebug(padLine_);
    pad->ProcessTriggerEnter();
    // The pad has already reacted by now; a missing rider only skips the effects on the rider.
    if (rider == nullptr) {
        return;
    }
    switch (kind) {
        case Type::SmallCoin:
            // The effect is optional, but the gold counts either way.
            if (rider->riderFxCtrl != nullptr) {
                rider->riderFxCtrl->PlaySmallGoldLootFX();
            }
            rider->AddGold(1);
            break;
        case Type::Oil:
            rider->SetSlide();
            break;
        case Type::BoostCharger:
            rider->AddBoost(100);
            AudioManager::GetSharedInstance()->PlaySimpleSound(boostSound, 1.0f, false);
            break;
        case Type::JumpingBoard:
            rider->Jump();
            break;
        case Type::Star:
            if (rider->riderFxCtrl != nullptr) {
                rider->riderFxCtrl->PlayStarGetFx();
            }
            // The star is only marked on the rider here; no gold or boost comes with it.
            rider->isEarnedStar = true;
            AudioManager::GetSharedInstance()->PlaySimpleSound(starSound, 1.0f, false);
            break;
        case Type::JungleFlameThrower:
            rider->HitByObstacle(0);
            break;
        case Type::Manhole:
            // A manhole both throws the rider up and counts as a hit, in that order.
            rider->Jump();
            rider->HitByObstacle(0);
            break;
        // These kinds ask nothing of the rider here; they are listed so that each is a visible
        // choice rather than an omission.
        case Type::DangerousOvertake:
        case Type::EndPoint:  // the end point's own reaction clears the stage
        case Type::LavaBreakTrack:
            break;
    }
}

void RiderPhysicsTriggerController::ProcessPadExit(engine::GameObject* volume) {
    if (volume == nullptr) {
        return;
    }
    if (auto* pad = volume->GetComponent<TriggerComponentController>()) {
        pad->ProcessTriggerExit();
    }
}
