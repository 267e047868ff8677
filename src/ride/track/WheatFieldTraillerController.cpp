/*
 * Runs a truck's charge at the rider as a small state machine. Awake moves the truck to its
 * starting offset, Update waits until the rider is near enough to set isOn, and later frames step
 * the truck and count down to its horn. BreakTraillers stands apart from that loop and passes one
 * crash on to the trailers.
 */
#include "ride/track/WheatFieldTraillerController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "ride/rider/RiderController.h"
#include "ride/track/HazardMotion.h"
#include "ride/track/TraillerObstacleController.h"

VONDREL_REGISTER(WheatFieldTraillerController) {
    cls.Field("truckAnchor", &WheatFieldTraillerController::truckAnchor)
        .Field("velocity", &WheatFieldTraillerController::velocity)
        .Field("hornAudio", &WheatFieldTraillerController::hornAudio)
        .Field("traillers", &WheatFieldTraillerController::traillers)
        .Field("runFx", &WheatFieldTraillerController::runFx)
        .Field("isOn", &WheatFieldTraillerController::isOn)
        .Field("playerTransform", &WheatFieldTraillerController::playerTransform)
        .Field("playerVelocity", &WheatFieldTraillerController::playerVelocity)
        .Field("hornCoolTime", &WheatFieldTraillerController::hornCoolTime)
        .Field("isCrashed", &WheatFieldTraillerController::isCrashed);
}

void WheatFieldTraillerController::Awake() {
    if (truckAnchor != nullptr) {
        // At the default 20 units per second, 2.5 s of travel is 50 units. The anchor's x and y
        // become 0, whatever the layout had.
        truckAnchor->localPosition =
            glm::vec3(0.0f, 0.0f, HazardMotion::ChargeStartOffset(velocity));
    }
}

void WheatFieldTraillerController::Start() {
    TakeRider();
}

void WheatFieldTraillerController::TakeRider() {
    // a rider not built yet has no top speed: take it on a later frame
    RiderController* rider = RiderController::Instance();
    // Transform and speed are stored together, so Update can test playerTransform alone to know
    // whether the speed is there too.
    if (rider != nullptr && rider->MaxVelocity() > 0.0f) {
        playerTransform = rider->transform();
        playerVelocity = rider->MaxVelocity();
    }
}

void WheatFieldTraillerController::Update() {
    if (playerTransform == nullptr) {
        TakeRider();  // a rider added after this hazard started
    }
    RiderController* rider = RiderController::Instance();
    // This comes before the isOn test, so a rider who is down holds up the start of the charge as
    // well as the movement and the horn countdown.
    if (rider == nullptr || playerTransform == nullptr ||
        rider->DriveState() == RiderController::RiderDriveState::Die) {
        return;
    }
    if (!isOn) {
        isOn = HazardMotion::ChargeShouldStart(transform()->position().z,
                                               playerTransform->position().z, playerVelocity);
        // The frame that sets isOn ends here too, so the truck first moves on the next one.
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (truckAnchor != nullptr) {
        truckAnchor->localPosition.Set(
            2, HazardMotion::ChargeStep(truckAnchor->localPosition.z, velocity, dt));
    }
    if (hornAudio != nullptr) {
        const HazardMotion::HornFrame horn = HazardMotion::HornStep(hornCoolTime, dt);
        hornCoolTime = horn.hornCoolTime;
        if (horn.honk) {
            hornAudio->Play();
        }
    }
}

void WheatFieldTraillerController::BreakTraillers() {
    if (isCrashed) {
        return;
    }
    // Set before the loop, so a call back into this method from a trailer would return at once.
    isCrashed = true;
    for (TraillerObstacleController* trailler : traillers) {
        if (trailler != nullptr) {
            trailler->BreakTrailler();
        }
    }
}
