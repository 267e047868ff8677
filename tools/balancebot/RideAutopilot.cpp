/*
 * Steers the ride by feeding the HUD's drag callback a target x that AutopilotPlanner picks from a
 * delayed view of the track. Rescan lists the objects that matter by id, TakeLook turns them into
 * world boxes each frame, and looks_ keeps a short history of those looks. Recall takes a look
 * from about reactionTime ago, works out velocities from an earlier one and carries the boxes
 * forward to now. Update runs these in order: scan, look, trim, plan, send. The rider's own state
 * skips the delay and is read fresh for each plan.
 */
#include "tools/balancebot/RideAutopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "ride/hud/InGameUIController.h"
#include "ride/rider/RiderController.h"
#include "ride/session/InGameManager.h"
#include "ride/track/BigBrokenTreeController.h"
#include "ride/track/CollisionComponentController.h"
#include "ride/track/HazardMotion.h"
#include "ride/track/StoneWeightController.h"
#include "ride/track/TriggerComponentController.h"

using Kind = AutopilotPlanner::Kind;
using Thing = AutopilotPlanner::Thing;

VONDREL_REGISTER(RideAutopilot) {
    cls.Field("reactionTime", &RideAutopilot::reactionTime)
        .Field("lookAhead", &RideAutopilot::lookAhead)
        .Field("planInterval", &RideAutopilot::planInterval)
        .Field("target", &RideAutopilot::target)
        .Field("expectsHit", &RideAutopilot::expectsHit)
        .Field("planCount", &RideAutopilot::planCount);
}

namespace {

/// Seconds between two looks for new things on the track (coin arcs appear late).
constexpr double kRescanInterval = 1.0;
/// How far a fallen tree reaches from its stump (its whole height, crown included), and
/// how high and thick it lies.
constexpr float kTreeReach = 9.6f;
// Measured to each side of the trunk's z, so the lying tree is kept clear over 3.2 units along the
// road.
constexpr float kTreeHalfThickness = 1.6f;
constexpr float kTreeLyingHeight = 3.0f;
/// Units per second no track object reaches (a boosted obstacle flies at 25, a bison
/// runs at 24); a faster jump between two looks is an object put somewhere.
constexpr float kFastestMotion = 60.0f;
/// Seconds of invincibility that follow a boost.
constexpr float kAfterBoost = 3.0f;

/// The world box of a collider's shape; false for shapes the bot does not read.
bool WorldBox(const engine::Collider& collider, glm::vec3& min, glm::vec3& max) {
    const engine::Transform* t = collider.transform();
    const glm::mat4 m = t->localToWorldMatrix();
    glm::vec3 center{0.0f};
    glm::vec3 half{0.0f};
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        center = box->center;
        half = box->size * 0.5f;
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        const glm::vec3 scale = t->lossyScale();
        // The radius grows by the largest axis scale whatever its sign, so a mirrored or unevenly
        // scaled object still gives a positive radius.
        const float r =
            sphere->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        // A sphere's box follows from centre and radius alone. Sending the corners of a cube
        // through the matrix, as below, would swell the box whenever the object is rotated.
        const glm::vec3 c = glm::vec3(m * glm::vec4(sphere->center, 1.0f));
        min = c - glm::vec3(r);
        max = c + glm::vec3(r);
        return true;
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        center = capsule->center;
        half = glm::vec3(capsule->radius);
        // The direction is used as an index into half, hence the clamp to 0..2. Height includes
        // the round caps, so the half length never drops below the radius: radius 0.5 with height
        // 0.6 gives 0.5, not 0.3.
        half[std::clamp(capsule->direction.value(), 0, 2)] =
            std::max(capsule->radius.value(), capsule->height * 0.5f);
    } else {
        return false;
    }
    // Starts inside out, so the first corner sets both min and max.
    min = glm::vec3(std::numeric_limits<float>::infinity());
    max = -min;
    // The three bits of i choose the sign on each axis: i = 5 is +x, -y, +z. All eight corners are
    // needed because a rotated shape can have its extremes at any of them; the result is the
    // upright box around it, wider than the shape itself when it is turned.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                               (i & 4) ? half.z : -half.z);
        const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
    return true;
}

/// What a collider means to a rider, by the pad or obstacle it belongs to (the same
/// nearest-ancestor rule the contact handlers use); false for what does not matter.
bool KindOf(const engine::Collider& collider, Kind& kind) {
    const engine::GameObject* go = collider.gameObject();
    // The bike's own colliders are left out, or the bot would see an obstacle where it rides.
    if (go->GetComponentInParent<RiderController>() != nullptr) {
        return false;
    }
    // Triggers are judged by their pad alone and return from this block; only solid colliders
    // reach the obstacle test below.
    if (collider.isTrigger) {
        const auto* pad = go->GetComponentInParent<TriggerComponentController>();
        if (pad == nullptr) {
            return false;
        }
        using Type = TriggerComponentController::TriggerComponentType;
        switch (pad->TriggerCompType()) {
            case Type::SmallCoin:
                kind = Kind::Coin;
                return true;
            case Type::Star:
                kind = Kind::Star;
                return true;
            case Type::BoostCharger:
                kind = Kind::BoostCharger;
                return true;
            case Type::Oil:
                kind = Kind::Slick;
                return true;
            case Type::JumpingBoard:
                kind = Kind::JumpPad;
                return true;
            case Type::JungleFlameThrower:
            case Type::Manhole:
                kind = Kind::Obstacle;
                return true;
            default:
                return false;
        }
    }
    if (go->GetComponentInParent<CollisionComponentController>() == nullptr) {
        return false;
    }
    kind = Kind::Obstacle;
    return true;
}

}  // namespace

void RideAutopilot::Rescan() {
    // The list is rebuilt from nothing, so objects that are gone drop out. It holds ids rather
    // than pointers, because an object may be destroyed between two scans.
    watched_.clear();
    std::vector<std::uint64_t> seenObjects;
    for (engine::Transform* root : engine::World::Get().roots()) {
        for (engine::Collider* c :
             root->gameObject()->GetComponentsInChildren<engine::Collider>()) {
            Kind kind{};
            if (!KindOf(*c, kind)) {
                continue;
            }
            const std::uint64_t id = c->gameObject()->id();
            // An object with several colliders is listed once, under the kind of the first one
            // that counts. TakeLook goes through all its colliders itself, so a second entry would
            // report each box twice.
            if (std::find(seenObjects.begin(), seenObjects.end(), id) != seenObjects.end()) {
                continue;
            }
            seenObjects.push_back(id);
            const auto* pad = c->gameObject()->GetComponentInParent<TriggerComponentController>();
            const bool launches =
                c->isTrigger && pad != nullptr &&
                pad->TriggerCompType() == TriggerComponentController::TriggerComponentType::Manhole;
            watched_.push_back({id, kind, launches});
        }
    }
}

// Reads RiderController::Instance() without a null check; Update calls this only after making sure
// there is a rider.
RideAutopilot::Look RideAutopilot::TakeLook() const {
    Look look;
    look.time = engine::Time::time();
    const RiderController* rider = RiderController::Instance();
    const glm::vec3 at = rider->transform()->position();
    // The highest of the three speeds keeps the range long enough for a rider still gathering
    // speed or about to boost. At 20 units per second and a lookAhead of 2.2 s, farZ lies 2.2 * 20
    // + 30 = 74 units ahead.
    const float speed = std::max({rider->velocity, rider->maxVelocity, rider->boostVelocity});
    const float nearZ = at.z - 10.0f;
    const float farZ = at.z + lookAhead * speed + 30.0f;
    engine::World& world = engine::World::Get();
    for (const Watched& w : watched_) {
        const engine::GameObject* go = world.FindById(w.objectId);
        if (go == nullptr || !go->activeInHierarchy()) {
            continue;
        }
        const glm::vec3 p = go->transform()->position();
        // A cheap first cut by the object's origin. The 80 spare units allow for colliders that
        // sit well away from it; the exact test on the box follows below.
        if (p.z < nearZ - 80.0f || p.z > farZ + 80.0f) {
            continue;  // far off: not worth the boxes
        }
        const auto* weight = go->GetComponent<StoneWeightController>();
        const auto* tree = go->GetComponentInParent<BigBrokenTreeController>();
        for (const engine::Collider* c : go->GetComponents<engine::Collider>()) {
            if (!c->isActiveAndEnabled()) {
                continue;
            }
            Seen seen;
            // The serial lets Recall find the same collider in an earlier look.
            seen.key = c->serial();
            Thing& thing = seen.thing;
            thing.kind = w.kind;
            if (!WorldBox(*c, thing.min, thing.max)) {
                continue;
            }
            if (thing.max.z < nearZ || thing.min.z > farZ || std::fabs(thing.min.x) > 40.0f) {
                continue;
            }
            const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c);
            if (weight != nullptr && sphere != nullptr) {
                thing.swings = true;
                thing.swinging = weight->isOn;
                thing.pivot = p;
                // The centre's offset is scaled but not rotated, which gives the arm as it hangs
                // straight; the swing itself is carried by phase.
                thing.arm = sphere->center * go->transform()->lossyScale();
                // A sphere's box is a cube, so its x width is the diameter: 1 to 4 gives a radius
                // of 1.5.
                thing.ballRadius = 0.5f * (thing.max.x - thing.min.x);
                thing.phase = weight->currRotTime;
            }
            if (tree != nullptr) {
                // a leaning tree comes down on the side it leans to
                const engine::Transform* trunk = tree->transform();
                const glm::vec3 up = trunk->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
                // The trunk's up axis tips towards the side it leans to. With up.x = -0.2 and the
                // stump at x = 3, side is -1 and the rest box spans x from -6.6 to 3. An exactly
                // upright trunk counts as leaning to +x.
                const float side = up.x < 0.0f ? -1.0f : 1.0f;
                const glm::vec3 base = trunk->position();
                thing.hasRestBox = true;
                thing.restMin = glm::vec3(std::min(base.x, base.x + side * kTreeReach), 0.0f,
                                          base.z - kTreeHalfThickness);
                thing.restMax = glm::vec3(std::max(base.x, base.x + side * kTreeReach),
                                          kTreeLyingHeight, base.z + kTreeHalfThickness);
            }
            look.seen.push_back(seen);
            if (w.launches) {
                // The same box goes in a second time as a jump board. Its key is the complement of
                // the serial, so Recall pairs board with board and obstacle with obstacle; the
                // entry pushed above is a copy and keeps its own key.
                seen.key = ~seen.key;
                seen.thing.kind = Kind::JumpPad;
                look.seen.push_back(seen);
            }
        }
    }
    return look;
}

std::vector<Thing> RideAutopilot::Recall(double ago) const {
    std::vector<Thing> out;
    if (looks_.empty()) {
        return out;
    }
    const double now = engine::Time::time();
    // the newest look at least `ago` old, and one a tenth of a second before it
    auto older = [&](double age) {
        // Looks are stored oldest first, so the last one that passes the age test is the newest
        // old enough. With looks 0.30, 0.25 and 0.20 s old, an age of 0.25 picks the middle one.
        // While the history is still too short, the oldest look stands in.
        const Look* found = &looks_.front();
        for (const Look& look : looks_) {
            if (now - look.time >= age - 1e-6) {
                found = &look;
            }
        }
        return found;
    };
    const Look* seen = older(ago);
    const Look* before = older(ago + 0.1);
    const float dt = static_cast<float>(seen->time - before->time);
    const float late = static_cast<float>(now - seen->time);
    for (const Seen& s : seen->seen) {
        Thing thing = s.thing;
        // Early in a ride both searches can land on the same look; dt is then 0 and the velocity
        // stays zero instead of being divided by it.
        if (dt > 1e-4f) {
            for (const Seen& b : before->seen) {
                if (b.key == s.key) {
                    // Motion is taken between box centres: a centre going from z 50 to 49 in 0.1 s
                    // gives -10 units per second. A thing missing from the earlier look keeps zero
                    // velocity.
                    thing.velocity =
                        (0.5f * (s.thing.min + s.thing.max) - 0.5f * (b.thing.min + b.thing.max)) /
                        dt;
                    // faster than anything on the track moves: put there, not moving
                    if (glm::length(thing.velocity) > kFastestMotion) {
                        thing.velocity = glm::vec3(0.0f);
                    }
                    break;
                }
            }
        }
        // a falling tree turns and slows as it comes down: it is kept clear of where it
        // is and where it will lie rather than carried along its motion
        if (thing.hasRestBox) {
            thing.velocity = glm::vec3(0.0f);
        }
        // carried forward to now by the motion seen then
        if (thing.swings) {
            if (thing.swinging) {
                // Rounded to whole frames, so 0.2499 s still makes 15 steps rather than 14. Only
                // the phase moves on; min and max of a swinging weight stay as they were at the
                // look.
                const int frames = static_cast<int>(std::lround(late * 60.0f));
                for (int i = 0; i < frames; ++i) {
                    thing.phase = HazardMotion::StoneWeightPhaseStep(thing.phase, 1.0f / 60.0f);
                }
            }
        } else {
            thing.min += thing.velocity * late;
            thing.max += thing.velocity * late;
        }
        out.push_back(thing);
    }
    return out;
}

AutopilotPlanner::Rider RideAutopilot::RiderNow(float lean) {
    AutopilotPlanner::Rider me;
    const RiderController* rider = RiderController::Instance();
    if (rider == nullptr) {
        // Without a rider the defaults go back, with maxVelocity 0.
        return me;
    }
    const glm::vec3 at = rider->transform()->position();
    me.x = at.x;
    me.z = at.z;
    me.velocity = rider->velocity;
    me.maxVelocity = rider->maxVelocity;
    me.acceleration = rider->acceleration;
    me.handling = rider->handling;
    me.invincibleFor = rider->invincibilityTime;
    if (rider->DriveState() == RiderController::RiderDriveState::Boost) {
        me.boostFor = rider->boostDuration;
        me.boostVelocity = rider->boostVelocity;
        // the flicker after a boost: hits still cannot hurt for a while
        me.invincibleFor = std::max(me.invincibleFor, rider->boostDuration + kAfterBoost);
    }
    me.jumpTime = rider->isJump ? rider->jumpTime : -1.0f;
    me.lean = lean;
    return me;
}

std::vector<Thing> RideAutopilot::SeenNow() const {
    return Recall(reactionTime);
}

void RideAutopilot::Update() {
    RiderController* rider = RiderController::Instance();
    InGameUIController* hud = InGameUIController::Instance();
    const InGameManager* session = InGameManager::Instance();
    // Nothing is scanned or recorded until the rider has a top speed.
    if (rider == nullptr || hud == nullptr || rider->maxVelocity <= 0.0f) {
        return;
    }
    if (session != nullptr && (session->isGameOver || session->IsTimeOver())) {
        // The finger is lifted once: clearing steering_ keeps the drop callback from firing again
        // on later frames.
        if (steering_ && hud->onDropCallback) {
            hud->onDropCallback();
        }
        steering_ = false;
        return;
    }
    const double now = engine::Time::time();
    // An empty list is scanned again every frame, without waiting out the interval.
    if (now >= nextScan_ || watched_.empty()) {
        Rescan();
        nextScan_ = now + kRescanInterval;
    }
    // Must come before planning: Recall reads this history, and with a reactionTime of 0 it needs
    // this very frame's look.
    looks_.push_back(TakeLook());
    // a rider feels how far the bike leans into a turn
    if (rider->bikeObj != nullptr) {
        float roll = rider->bikeObj->transform()->localEulerAngles().z;
        // Euler angles past 180 are brought to the negative side, so 350 reads as a lean of -10.
        // The maximum below only grows, so the collider is planned at the widest lean seen so far.
        roll = roll > 180.0f ? roll - 360.0f : roll;
        if (std::fabs(roll) < 60.0f) {  // not the spin after a crash
            leanSeen = std::max(leanSeen, std::fabs(roll));
        }
    }
    // The test is on the second look, so the front one stays until its successor is old enough to
    // replace it. Recall reaches back reactionTime + 0.1; the 0.3 leaves room for uneven frames.
    while (looks_.size() > 2 && now - looks_[1].time > reactionTime + 0.3) {
        looks_.pop_front();
    }
    if (now >= nextPlan_) {
        nextPlan_ = now + planInterval;
        const AutopilotPlanner::Rider me = RiderNow(leanSeen);
        // Before the first drag there is no finger position to stay close to, so the bike's own x
        // stands in for the last target.
        const AutopilotPlanner::Plan plan = AutopilotPlanner::Choose(
            me, Recall(reactionTime), AutopilotPlanner::Settings{}, steering_ ? target : me.x);
        target = plan.target;
        expectsHit = plan.expectsHit;
        ++planCount;
    }
    // Sent every frame, not just on planning frames, so the finger holds the last target between
    // plans.
    if (hud->onDragCallback) {
        hud->onDragCallback(target);
        steering_ = true;
    }
}
