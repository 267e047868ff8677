#pragma once
// The balance bot's hands and eyes: it rides a stage through the same
// steering a player uses (the HUD's drag callback, as the swipe and the
// keyboard do) and sees the track the way a player does, late.
//
// What it sees: every obstacle, flame, geyser, oil patch, coin, star and boost
// charger within lookAhead seconds of travel ahead, as the box of its collider,
// and how it moves. Each frame it takes a look; it plans from the look it took
// reactionTime seconds ago, carried forward by the motion seen then (a truck
// that starts to roll is noticed a reaction time late). It knows what a player
// learns after a few rides: that a swinging weight keeps swinging and that a
// leaning tree will fall across the road. It knows its own bike at once.
//
// Every planInterval seconds it asks AutopilotPlanner for a line and keeps the
// finger on the line's first target until the next plan. Not part of the game:
// the balance tool and tests add it to the ride scene.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "tools/balancebot/AutopilotPlanner.h"

class RideAutopilot : public engine::Component {
    VONDREL_CLASS(RideAutopilot)

    /// Seconds between what happens and the bot acting on it.
    float reactionTime = 0.25f;
    /// Seconds of travel at the current speed the bot looks ahead.
    float lookAhead = 2.2f;
    /// Seconds between two plans.
    float planInterval = 0.1f;

    // --- read-outs (--watch RideAutopilot.target) ---
    /// The finger position sent last (world x).
    float target = 0.0f;
    /// The last plan saw no clean line.
    bool expectsHit = false;
    int planCount = 0;

    void Update() override;

    /// The things in sight, as the bot would plan from them now (for tests).
    std::vector<AutopilotPlanner::Thing> SeenNow() const;
    /// The rider as the bot knows it now; lean is how far the bike has been seen to lean.
    static AutopilotPlanner::Rider RiderNow(float lean = 0.0f);

    /// Degrees the bot's bike has been seen to lean at most (at least a bike's usual 10°).
    float leanSeen = 10.0f;

private:
    struct Seen {
        std::uint64_t key = 0;
        AutopilotPlanner::Thing thing;
    };
    struct Look {
        double time = 0.0;
        std::vector<Seen> seen;
    };
    struct Watched {
        std::uint64_t objectId = 0;
        AutopilotPlanner::Kind kind = AutopilotPlanner::Kind::Obstacle;
        /// A manhole's geyser also throws the bike up, hit or not.
        bool launches = false;
    };

    void Rescan();
    Look TakeLook() const;
    /// The look of about `ago` seconds back, carried forward to now.
    std::vector<AutopilotPlanner::Thing> Recall(double ago) const;

    std::vector<Watched> watched_;
    std::deque<Look> looks_;
    double nextScan_ = 0.0;
    double nextPlan_ = 0.0;
    bool steering_ = false;
};
