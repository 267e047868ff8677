#pragma once
// The balance bot's choice of line, as a plain function of what it sees: the
// rider's state and the boxes of the things on the track ahead (obstacles,
// slick patches, coins, the star, boost chargers, jump boards), each with how
// it is seen to move. It tries every sequence of steering targets over the
// next couple of seconds, riding the rider's own steering and jump rules in
// steps of a tenth of a second (a line over a jump board flies, above what is
// on the road and past what floats at riding height), and picks the one that
// hits nothing and picks up most on the way; the first target of that
// sequence is the finger position to send now.
//
// Space as in the ride: +z forward, x across the road, y up; world units and
// seconds.

#include <glm/vec3.hpp>
#include <vector>

class AutopilotPlanner {
public:
    enum class Kind {
        /// Costs a crash: a solid obstacle, a flame, a manhole geyser.
        Obstacle,
        /// An oil patch: a slide the finger cannot stop.
        Slick,
        Coin,
        Star,
        BoostCharger,
        /// A jump board: riding onto it throws the bike into the air.
        JumpPad,
    };

    /// One thing on the track as the bot sees it.
    struct Thing {
        Kind kind = Kind::Obstacle;
        /// World box now.
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        /// Seen velocity (units per second); the box is carried along it.
        glm::vec3 velocity{0.0f};
        /// A swinging weight: the ball's centre sits at arm from pivot while the weight
        /// hangs straight and swings about z to the weight's angle for its phase (grown
        /// by the swing's own rate, HazardMotion); the velocity is ignored then.
        bool swings = false;
        bool swinging = false;
        glm::vec3 pivot{0.0f};
        glm::vec3 arm{0.0f};
        float ballRadius = 0.0f;
        float phase = 0.0f;
        /// A tree that is going to fall: where it will lie, kept clear besides its box.
        bool hasRestBox = false;
        glm::vec3 restMin{0.0f};
        glm::vec3 restMax{0.0f};
    };

    /// The rider as the bot knows it (its own bike needs no reaction time).
    struct Rider {
        float x = 0.0f;
        float z = 0.0f;
        float velocity = 0.0f;
        float maxVelocity = 0.0f;
        float acceleration = 0.0f;
        float handling = 0.0f;
        /// Seconds of boost left (running at boostVelocity, hits and oil ignored).
        float boostFor = 0.0f;
        float boostVelocity = 0.0f;
        /// Seconds of invincibility left (hits ignored).
        float invincibleFor = 0.0f;
        /// Seconds since take-off while in the air, negative on the ground.
        float jumpTime = -1.0f;
        /// How far the bike leans into a turn, degrees (its collider leans with it).
        float lean = 0.0f;
    };

    struct Settings {
        /// Planning step and how many of them are looked ahead.
        float step = 0.1f;
        int steps = 22;
        /// Spacing of the lateral positions the rider is tracked on, and of the targets.
        float laneSpacing = 0.1f;
        float targetSpacing = 0.25f;
        /// The frame time the steering is ridden with inside a step.
        float frameTime = 1.0f / 60.0f;
        /// The bike's run collider: half its width, half its length, and its height.
        float halfWidth = 0.42f;
        float halfLength = 1.2f;
        float height = 1.75f;
        /// Parts of a step a moving thing is followed through.
        int movingParts = 4;
        /// Room kept to obstacles, sideways and along the track.
        float sideMargin = 0.25f;
        /// A target further than this from the bike leans it into the turn.
        float leanFrom = 0.1f;
        float lengthMargin = 0.4f;
        /// The rider's pickup volume: half width, half height, half length.
        glm::vec3 pickupHalf{0.4f, 0.6f, 1.0f};
        /// How deep into a pickup's box the line must reach sideways to count it taken.
        float pickupDepth = 0.1f;
        float starDepth = 0.6f;
        /// Share of the star's worth a line that only grazes it counts.
        float starGrazeShare = 0.5f;
        /// Room kept to a jump board the line means to pass by, and what a step closer costs.
        float padMargin = 0.25f;
        float padNearCost = 20.0f;
        /// Share of the bike's handling the plan counts on, leaving the rest to make up
        /// for the steps between plans.
        float handlingShare = 1.0f;
        /// Costs (negative: rewards) per step spent touching a thing.
        float hitCost = 1000.0f;
        float slickCost = 900.0f;
        float coinReward = 4.0f;
        float starReward = 600.0f;
        float boostReward = 150.0f;
        /// Rewards count less the further ahead they are, by this factor per step.
        float rewardDiscount = 0.97f;
        /// Cost per step of the square of how far the target lies from the bike (a steady
        /// move early beats a dash late), and per unit the first target moves from the one
        /// sent last (keeps the finger calm).
        float moveCost = 1.0f;
        float changeCost = 0.3f;
    };

    struct Plan {
        /// The finger position to send now (world x).
        float target = 0.0f;
        float cost = 0.0f;
        /// Expected x at the end of each step.
        std::vector<float> path;
        /// The chosen line touches an obstacle somewhere (none was clean).
        bool expectsHit = false;
    };

    /// The best line for this rider among these things; lastTarget is the finger
    /// position sent before.
    static Plan Choose(const Rider& rider, const std::vector<Thing>& things,
                       const Settings& settings, float lastTarget);

    /// Where a thing's box is t seconds from now.
    static void BoxAt(const Thing& thing, float t, glm::vec3& min, glm::vec3& max);
    /// The rider's forward travel over t seconds from now.
    static float TravelAt(const Rider& rider, float t);
    /// The rider's height t seconds from now (0 on the ground).
    static float HeightAt(const Rider& rider, float t);
};
