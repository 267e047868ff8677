#pragma once
// Base of every pad on the track (coins, stars, boost chargers, jump boards,
// oil, the end point, trap pads). When the rider's trigger meets a pad,
// RiderPhysicsTriggerController calls the pad's ProcessTriggerEnter first and
// then acts on the rider by the pad's kind; leaving it calls ProcessTriggerExit.
// A pad that must act once switches its own collider off.

#include <cstdint>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class TriggerComponentController : public engine::Component {
    VONDREL_CLASS(TriggerComponentController)

    /// The kind of a pad; set on each pad template ("triggerCompType": number).
    enum class TriggerComponentType : std::int32_t {
        SmallCoin = 0,
        DangerousOvertake = 1,
        EndPoint = 2,
        Oil = 3,
        BoostCharger = 4,
        JumpingBoard = 5,
        Star = 6,
        JungleFlameThrower = 7,
        LavaBreakTrack = 8,
        Manhole = 9,
    };

    TriggerComponentType TriggerCompType() const { return triggerCompType; }

    /// The pad's own reaction when the rider enters it; runs before the rider is acted on.
    virtual void ProcessTriggerEnter() {}
    /// The pad's own reaction when the rider leaves it.
    virtual void ProcessTriggerExit() {}

    TriggerComponentType triggerCompType = TriggerComponentType::SmallCoin;
};
