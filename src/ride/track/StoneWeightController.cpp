/*
 * Holds the weight still until the shared proximity check sets isOn, then advances the phase each
 * frame and turns it into a roll. isOn doubles as the check's fired flag and nothing here clears
 * it, so the swing goes on after the rider has passed.
 */
#include "ride/track/StoneWeightController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "ride/track/HazardMotion.h"
#include "ride/track/TrackProximity.h"

VONDREL_REGISTER(StoneWeightController) {
    cls.Base<CollisionComponentController>()
        .Field("currRotTime", &StoneWeightController::currRotTime)
        .Field("triggerDistance", &StoneWeightController::triggerDistance)
        .Field("isOn", &StoneWeightController::isOn)
        .Field("playerTransform", &StoneWeightController::playerTransform);
}

void StoneWeightController::SetStartRotation(float rot) {
    currRotTime = rot;
}

void StoneWeightController::Start() {
    currRotTime = 0.0f;
    TrackProximity::TakeRider(playerTransform, triggerDistance, HazardMotion::stoneWeightLeadTime);
}

void StoneWeightController::Update() {
    if (!isOn) {
        // hangs still, vertical, until the rider comes near
        TrackProximity::CheckFire(*transform(), playerTransform, triggerDistance,
                                  HazardMotion::stoneWeightLeadTime, isOn);
        return;
    }
    // Starting from phase 0 avoids a jump, since its sine is 0. After 0.5 s the phase is 90 and
    // the roll 40; after 1.5 s they are 270 and -40.
    currRotTime = HazardMotion::StoneWeightPhaseStep(currRotTime, engine::Time::deltaTime());
    transform()->SetEulerAngles(glm::vec3(0.0f, 0.0f, HazardMotion::StoneWeightAngle(currRotTime)));
}
