/*
 * Parks the charger beyond its meeting point, waits for the rider to come within range, then moves
 * it back along z each frame. Start must run first, since it fixes originPos before moving the
 * object. A drive state of Die halts both the waiting and the running.
 */
#include "ride/track/JungleBisonController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ride/rider/RiderController.h"
#include "ride/track/HazardMotion.h"

VONDREL_REGISTER(JungleBisonController) {
    cls.Field("velocity", &JungleBisonController::velocity)
        .Field("playerTransform", &JungleBisonController::playerTransform)
        .Field("playerVelocity", &JungleBisonController::playerVelocity)
        .Field("originPos", &JungleBisonController::originPos)
        .Field("isOn", &JungleBisonController::isOn);
}

void JungleBisonController::Start() {
    velocity = HazardMotion::bisonVelocity;
    // Kept before the move below, as the trigger measures from the placement, not from the waiting
    // spot. Placed at z 500, the bison waits at 560; with a top speed of 30 it starts once the
    // rider passes 425, and both need 2.5 s to reach 500.
    originPos = transform()->position();
    transform()->SetPosition(
        glm::vec3(originPos.x, 0.0f, originPos.z + HazardMotion::ChargeStartOffset(velocity)));
    TakeRider();
}

void JungleBisonController::TakeRider() {
    // a rider not built yet has no top speed: take it on a later frame
    RiderController* rider = RiderController::Instance();
    if (rider != nullptr && rider->MaxVelocity() > 0.0f) {
        playerTransform = rider->transform();
        playerVelocity = rider->MaxVelocity();
    }
}

void JungleBisonController::Update() {
    if (playerTransform == nullptr) {
        TakeRider();  // a rider added after this hazard started
    }
    RiderController* rider = RiderController::Instance();
    if (rider == nullptr || playerTransform == nullptr ||
        rider->DriveState() == RiderController::RiderDriveState::Die) {
        return;
    }
    if (!isOn) {
        isOn = HazardMotion::ChargeShouldStart(originPos.z, playerTransform->position().z,
                                               playerVelocity);
        return;
    }
    glm::vec3 position = transform()->position();
    position.z = HazardMotion::ChargeStep(position.z, velocity, engine::Time::deltaTime());
    transform()->SetPosition(position);
}
