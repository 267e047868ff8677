#pragma once
// Turns Bullet's contact manifolds into enter and exit events, one per pair of
// colliders, and calls the components once the step is over (never while Bullet
// iterates). Internal to the physics world.
//
// A pair starts touching when a contact point is within kEnterDistance and stays
// touching while Bullet keeps any point for it, so a box resting on the ground
// does not flicker in and out.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;
class GameObject;

class ContactTracker {
public:
    /// Gap (world units) under which two shapes count as touching.
    static constexpr float kEnterDistance = 0.001f;

    /// Reads the manifolds after a step and calls OnCollisionEnter, OnTriggerEnter and
    /// OnTriggerExit for what began or ended.
    void Update(btDispatcher* dispatcher);
    /// Drops every pair and queued event of a collider that is going away, silently.
    void Forget(const Collider* collider);
    /// Drops everything (the world is closing).
    void Clear();

private:
    struct Key {
        std::uint64_t lo;
        std::uint64_t hi;
        bool trigger;
        bool operator<(const Key& o) const {
            return lo != o.lo ? lo < o.lo : hi != o.hi ? hi < o.hi : trigger < o.trigger;
        }
        bool operator==(const Key& o) const = default;
    };
    struct Touch {
        Collider* a = nullptr;  // the lower serial
        Collider* b = nullptr;
        float minSeparation = 1e30f;
        std::vector<ContactPoint> points;  // as seen from a
        glm::vec3 velocityA{0.0f};
        glm::vec3 velocityB{0.0f};
    };
    struct Event {
        enum class Type { CollisionEnter, TriggerEnter, TriggerExit };
        Type type;
        Touch touch;
        bool dead = false;
    };
    /// Consecutive contact points of one manifold that belong to one pair of colliders,
    /// before the runs are grouped by pair; the points themselves are read again from
    /// the manifold only for a pair that starts touching.
    struct Run {
        Key key;
        std::uint32_t order;  // when it was read: points of a pair keep Bullet's order
        bool swap;            // the manifold's body 0 holds b
        int first;            // the run's points in the manifold: first, first + 1, ...
        int count;
        float minSeparation;
        const btPersistentManifold* manifold;
        Collider* a;
        Collider* b;
    };
    /// A pair that touched at the last step.
    struct Touching {
        Key key;
        Collider* a;
        Collider* b;
    };

    /// The next pending event, in storage kept from step to step.
    Event& AddPending(Event::Type type, Collider* a, Collider* b, float minSeparation);
    /// Reads the manifold's points into runs.
    void ReadRuns(const btPersistentManifold* manifold);
    void Dispatch(Event& event);
    void Deliver(Event& event, bool fromA);
    static void SendTo(GameObject* target, Event& event, const Collision* collision,
                       Collider* other);

    // sorted by key; this step's runs and pairs are built in storage kept from
    // step to step, so a step with no new contact allocates nothing
    std::vector<Touching> touching_;
    std::vector<Touching> next_;
    std::vector<Run> runs_;
    // the first pendingCount_ are this step's events; the rest keep their points' storage
    std::vector<Event> pending_;
    size_t pendingCount_ = 0;
    Collision delivered_;  // what the last callback was told
};

}  // namespace engine
