#pragma once
// The Bullet world behind the physics components, stepped by PhysicsSystem.
//
// Each step, in this order:
//   1. pick up changes: new, removed, enabled or disabled colliders and bodies,
//      changed shapes, scales and parents, isKinematic, constraints and mass;
//   2. bring static colliders, triggers and kinematic or frozen bodies to their
//      Transforms' poses (teleporting a dynamic body whose Transform was set);
//   3. apply the velocities and forces queued on each Rigidbody;
//   4. simulate dt seconds;
//   5. write every moving dynamic body back to its Transform;
//   6. call OnCollisionEnter / OnTriggerEnter / OnTriggerExit for what began or ended.
//
// Colliders and bodies register themselves when made and leave when destroyed,
// whether or not a world exists; at most one world exists at a time.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/RaycastHit.h"

struct btBroadphaseProxy;
class btCollisionObject;
struct btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class Collider;
class ContactTracker;
class GameObject;
class PhysicsDispatcher;
class Rigidbody;
struct WorldPose;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The live world, or nullptr when no physics subsystem runs.
    static PhysicsWorld* Current();

    // components register from their constructors and destructors
    static void Track(Collider* collider);
    static void Untrack(Collider* collider);
    static void Track(Rigidbody* body);
    static void Untrack(Rigidbody* body);
    /// The collider changed or moved: the next sync looks at it.
    static void QueueSync(Collider* collider);
    /// The collider's shape follows other components (a mesh collider reads its
    /// renderer's mesh): every sync looks at it.
    static void SyncAlways(Collider* collider);

    /// One step of dt game seconds (the steps above).
    void Step(float dt);
    /// Steps 1 and 2 only: ray casts call this so they see this frame's poses.
    void SyncTransforms();
    /// The nearest hit along the ray within maxDistance on a layer of layerMask.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, std::uint32_t layerMask, bool hitTriggers);
    /// Steps taken since the world was made.
    std::int64_t stepCount() const { return steps_; }

private:
    enum class Place { None, Static, Trigger, Body };
    struct ColliderEntry;
    struct BodyEntry;

    /// cached: the collider's entry as last found (nullptr or another collider's: look it up)
    void SyncCollider(Collider* collider, ColliderEntry*& cached);
    /// The colliders queued since the last sync and those synced always, in the
    /// registry's order (the order a sync of every collider takes).
    void SyncQueuedColliders();
    /// Debug builds: a sync would leave this collider as it is.
    bool ColliderAsSynced(Collider* collider, const ColliderEntry* entry);
    void Put(ColliderEntry& entry, Place place, Rigidbody* body, const WorldPose& pose);
    void Unplace(ColliderEntry& entry);
    void RemoveBody(Rigidbody* body);
    void WakeBodiesNearMovedStatics();
    Rigidbody* FindBody(const GameObject* object) const;
    /// The body's entry, or nullptr while it is not in the world.
    BodyEntry* EntryOf(const Rigidbody* body);
    void ForgetCollider(Collider* collider);
    void ForgetBody(Rigidbody* body);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<PhysicsDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliders_;
    /// The entries by the colliders' places in the registry, found again when a
    /// collider moves; never an entry that has been freed.
    std::vector<ColliderEntry*> entryByIndex_;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyEntry>> bodies_;
    /// The entries by the bodies' places in the registry, as entryByIndex_ is for
    /// colliders: the steps look their bodies up here first.
    std::vector<BodyEntry*> bodyEntryByIndex_;
    /// Each object holding a body, sorted by object (the first body of an object wins);
    /// rebuilt at every sync into the same storage.
    std::vector<std::pair<const GameObject*, Rigidbody*>> bodyByObject_;
    /// bodyByObject_ as the sync before left it, and a count of its changes: a
    /// collider's body is looked up again only when this or the hierarchy changed.
    std::vector<std::pair<const GameObject*, Rigidbody*>> lastBodyByObject_;
    std::uint64_t bodiesVersion_ = 1;
    /// The bodies and the hierarchy as the last sync of every collider saw them:
    /// when either changes, every collider is looked at again.
    std::uint64_t syncedBodiesVersion_ = 0;
    std::uint64_t syncedHierarchyVersion_ = 0;
    bool everyColliderSynced_ = false;
    std::vector<Collider*> queuedScratch_;
    std::vector<float> shapeKey_;  // scratch for the shape key of the collider being synced
    std::vector<btCollisionObject*> movedStatics_;
    std::vector<const btBroadphaseProxy*> movedProxies_;  // scratch: their broadphase handles
    glm::vec3 gravity_{0.0f};
    std::int64_t steps_ = 0;
};

}  // namespace engine
