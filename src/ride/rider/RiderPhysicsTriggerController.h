#pragma once
// The rider's pad handler, on the rider root: entering a pad tells the pad
// first and then acts on the rider by the pad's kind; leaving a pad tells it.

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class RiderController;

class RiderPhysicsTriggerController : public engine::Component {
    VONDREL_CLASS(RiderPhysicsTriggerController)

    static constexpr const char* boostSound = "Sounds/SFX/bike_boost";
    static constexpr const char* starSound = "Sounds/SFX/bike_star";

    /// Entering the volume of an object: the pad on it or on an ancestor (if any) reacts,
    /// then the rider is acted on by the pad's kind. Called by OnTriggerEnter.
    void ProcessPadEntry(engine::GameObject* volume);
    /// Leaving the volume of an object: the pad on that object itself (if any) reacts.
    void ProcessPadExit(engine::GameObject* volume);

    /// The RiderController on the same object, found when created.
    RiderController* rider = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    std::string padLine_;  // the log line of the last pad, kept so a coin allocates nothing
};
