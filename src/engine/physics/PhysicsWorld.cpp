/*
 * Mirrors the game's colliders and rigid bodies into a Bullet world, steps that world and casts
 * rays in it. Components register in lists that live outside any world, and a queue names the
 * colliders to look at again. A sync refreshes the bodies first, then places colliders as static
 * objects, triggers or parts of a body, and then rebuilds the bodies whose parts changed. Stamps,
 * versions and shape keys let it skip what stayed the same. A step syncs, prepares the bodies,
 * runs Bullet, reads the bodies back and updates the contacts, in that order; a ray cast syncs
 * first as well.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMemoryPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/PhysicsDynamicsWorld.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/RayResultFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPose.h"

namespace engine {
namespace {

// before main, so no block Bullet frees came from another allocator
[[maybe_unused]] const bool bulletPoolInstalled = (BulletMemoryPool::Install(), true);

// Bullet's default pools hold 4096 contact manifolds and collision algorithms (about 4 MB);
// a ride touches a few dozen at once, and a pool that runs out takes more from the heap
btDefaultCollisionConstructionInfo RidePools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// Kept in the runtime and not in the world, so components can register and leave while no
// PhysicsWorld exists. A component's registryIndex_ is its position in colliders or bodies.
struct Registry {
    static constexpr int kRuntimeRank = 30;
    static constexpr const char* kRuntimeName = "physics bodies";
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    /// Colliders changed or moved since the last sync, and those every sync looks at.
    std::vector<Collider*> queued;
    std::vector<Collider*> always;
    // The world constructed last, or nullptr; the static functions reach the world through it.
    PhysicsWorld* current = nullptr;
};

Registry& Reg() {
    return Runtime::Part<Registry>();
}

btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(const glm::quat& q) {
    // Bullet takes w last, while glm's constructor takes it first.
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btTransform ToBt(const glm::quat& r, const glm::vec3& p) {
    return btTransform(ToBt(r), ToBt(p));
}

// a watched transform moved: the colliders on its object are looked at next sync
void ColliderMoved(Transform& moved) {
    for (const auto& component : moved.gameObject()->components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            PhysicsWorld::QueueSync(collider);
        }
    }
}

bool Near(const glm::vec3& a, const glm::vec3& b, float eps) {
    // Compares axis by axis, not by distance. A NaN fails the comparison, so it counts as a
    // change.
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps && std::abs(a.z - b.z) <= eps;
}
bool Near(const glm::quat& a, const glm::quat& b, float eps) {
    // q and -q are the same rotation, hence the absolute value. The dot is the cosine of half the
    // angle between them, so an eps of 1e-6 lets about 0.16 degrees pass as equal.
    return std::abs(glm::dot(a, b)) >= 1.0f - eps;
}

// two surfaces meet with the mean of their friction and of their bounciness (Bullet's
// own rule multiplies them, which makes everything slide on default surfaces)
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Frictions of 0.6 and 0.2 give 0.4, where the product would give 0.12.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// removes list[index] by moving the last item there; returns the moved item or nullptr
template <class T>
T* SwapRemove(std::vector<T*>& list, T* item, int index) {
    // An item that is not registered (index -1), or whose slot holds something else, leaves the
    // list untouched.
    if (index < 0 || index >= static_cast<int>(list.size()) ||
        list[static_cast<size_t>(index)] != item) {
        return nullptr;
    }
    // The order is not kept: taking b from [a, b, c, d] leaves [a, d, c] and returns d, whose
    // registryIndex_ the caller must then set to 1. Taking the last item moves nothing and returns
    // nullptr.
    T* moved = list.back();
    list[static_cast<size_t>(index)] = moved;
    list.pop_back();
    return moved != item ? moved : nullptr;
}

}  // namespace

// The world's record of one collider, compared with the component at each look. It is allocated on
// its own, so the raw pointers in entryByIndex_ and in a body's children stay good while the map
// grows; they must be dropped before the entry is freed.
struct PhysicsWorld::ColliderEntry {
    Collider* collider = nullptr;
    Place place = Place::None;
    Rigidbody* rigidbody = nullptr;  // Body: its body; Trigger: the body it moves with
    std::unique_ptr<btCollisionShape> shape;
    // Tells a shape not yet made from one that came out null, so an empty mesh is not tried again
    // at every sync.
    bool built = false;
    // The collider's own shape values at the last build, compared exactly; scale and convexity are
    // kept beside it.
    std::vector<float> key;
    glm::vec3 scale{1.0f};
    bool convex = false;
    // Static, Trigger: its own object
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<PhysicsProxy> proxy;
    // the shape's pose last given to Bullet: world, or in the body's frame for Place::Body
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // the Transform's world pose, kept while its world stamp stays the same
    std::uint64_t poseStamp = 0;
    WorldPose worldPose;
    // Static, Trigger: the surface last given to the object
    float friction = 0.0f;
    float bounciness = 0.0f;
    // the body found for the collider's object, while the bodies and the hierarchy stay
    Rigidbody* foundBody = nullptr;
    std::uint64_t foundBodiesVersion = 0;
    std::uint64_t foundHierarchyVersion = 0;
};

// The world's record of one active body. The children belong to colliders_, and Unplace takes them
// off this list before they are freed.
struct PhysicsWorld::BodyEntry {
    std::unique_ptr<PhysicsBody> body;
    std::uint64_t poseStamp = 0;
    WorldPose worldPose;
    std::vector<ColliderEntry*> children;
    bool dirty = true;  // children came, went or moved: rebuild the shape
};

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(RidePools())),
      dispatcher_(std::make_unique<PhysicsDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<PhysicsDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                    solver_.get(), configuration_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
    // These two callbacks are globals in Bullet, so they hold for every Bullet world in the
    // process.
    gCalculateCombinedFrictionCallback = MeanFriction;
    gCalculateCombinedRestitutionCallback = MeanRestitution;
    // moved statics get their bounds updated one by one
    world_->setForceUpdateAllAabbs(false);
    gravity_ = Physics::gravity();
    world_->setGravity(ToBt(gravity_));
    // The watcher only touches the registry's queue, so a call after this world is gone does no
    // harm to it.
    Transform::SetPoseWatcher(ColliderMoved);
    Reg().current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // A world constructed later may already have taken over; its registration must stay.
    if (Reg().current == this) {
        Reg().current = nullptr;
    }
    contacts_->Clear();
    // Needs the Bullet world and the body entries alive, since Unplace takes objects out of the
    // one and shapes off the other. It leaves the map itself alone, so the loop stays valid.
    for (auto& [collider, entry] : colliders_) {
        Unplace(*entry);
    }
    for (Collider* c : Reg().colliders) {
        c->attached_ = nullptr;
    }
    bodyEntryByIndex_.clear();
    // Bodies go before the shapes they use as parts, and both before the Bullet world, whose
    // pointer each body was given. The dispatcher, broadphase and solver follow as members, after
    // the world that uses them.
    bodies_.clear();
    colliders_.clear();
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    return Reg().current;
}

void PhysicsWorld::Track(Collider* collider) {
    // The index must be set before QueueSync, which ignores a collider without one.
    collider->registryIndex_ = static_cast<int>(Reg().colliders.size());
    Reg().colliders.push_back(collider);
    QueueSync(collider);
}

void PhysicsWorld::QueueSync(Collider* collider) {
    // The flag keeps a collider in the queue at most once however often it moves. The index test
    // keeps out one that is not registered, whose pointer nobody would take out of the queue
    // again.
    if (!collider->syncQueued_ && collider->registryIndex_ >= 0) {
        collider->syncQueued_ = true;
        Reg().queued.push_back(collider);
    }
}

void PhysicsWorld::SyncAlways(Collider* collider) {
    // Does not look for an earlier entry; the sync drops duplicates and Untrack erases every copy.
    Reg().always.push_back(collider);
}

void PhysicsWorld::Untrack(Collider* collider) {
    // The world lets go first, while the collider is still registered. What follows only tidies
    // the registry and runs without a world too.
    if (PhysicsWorld* world = Reg().current) {
        world->ForgetCollider(collider);
    }
    // The collider that fills the gap inherits the index, so the old index may be cleared only
    // afterwards. Its slot in entryByIndex_ then belongs to another collider until SyncCollider
    // notices and corrects it.
    if (Collider* moved = SwapRemove(Reg().colliders, collider, collider->registryIndex_)) {
        moved->registryIndex_ = collider->registryIndex_;
    }
    collider->registryIndex_ = -1;
    if (collider->syncQueued_) {
        std::erase(Reg().queued, collider);
        collider->syncQueued_ = false;
    }
    std::erase(Reg().always, collider);
}

void PhysicsWorld::Track(Rigidbody* body) {
    // No queueing needed: each sync walks all the bodies and notices a new one by itself.
    body->registryIndex_ = static_cast<int>(Reg().bodies.size());
    Reg().bodies.push_back(body);
}

void PhysicsWorld::Untrack(Rigidbody* body) {
    if (PhysicsWorld* world = Reg().current) {
        world->ForgetBody(body);
    }
    if (Rigidbody* moved = SwapRemove(Reg().bodies, body, body->registryIndex_)) {
        moved->registryIndex_ = body->registryIndex_;
    }
    body->registryIndex_ = -1;
}

void PhysicsWorld::ForgetCollider(Collider* collider) {
    contacts_->Forget(collider);
    if (auto it = colliders_.find(collider); it != colliders_.end()) {
        // no index may keep pointing at an entry that is freed
        std::replace(entryByIndex_.begin(), entryByIndex_.end(), it->second.get(),
                     static_cast<ColliderEntry*>(nullptr));
        // Must come before the erase: the world or a body's child list still points into this
        // entry.
        Unplace(*it->second);
        colliders_.erase(it);
    }
}

void PhysicsWorld::ForgetBody(Rigidbody* body) {
    RemoveBody(body);
    // FindBody could otherwise hand out the departed body before the next sync rebuilds the list.
    std::erase_if(bodyByObject_, [body](const auto& entry) { return entry.second == body; });
    for (Collider* c : Reg().colliders) {
        if (c->attached_ == body) {
            c->attached_ = nullptr;
        }
    }
}

PhysicsWorld::BodyEntry* PhysicsWorld::EntryOf(const Rigidbody* rb) {
    // The index slot is only a shortcut, and the map decides. With bodies [A, B, C], removing A
    // moves C to index 0 while slot 2 still holds C's entry; a new body D at index 2 finds it
    // there, fails the owner test and goes to the map. The slot is then corrected, to nullptr if
    // the body has no entry.
    const auto index = static_cast<size_t>(rb->registryIndex_);
    if (rb->registryIndex_ >= 0 && index < bodyEntryByIndex_.size()) {
        if (BodyEntry* entry = bodyEntryByIndex_[index];
            entry != nullptr && entry->body->rigidbody() == rb) {
            return entry;
        }
    }
    const auto it = bodies_.find(rb);
    BodyEntry* entry = it != bodies_.end() ? it->second.get() : nullptr;
    if (rb->registryIndex_ >= 0 && index < bodyEntryByIndex_.size()) {
        bodyEntryByIndex_[index] = entry;
    }
    return entry;
}

Rigidbody* PhysicsWorld::FindBody(const GameObject* object) const {
    // Climbs from the object itself to the root, so the nearest body wins. The search relies on
    // bodyByObject_ being sorted by object address, and std::less orders unrelated pointers where
    // a plain comparison need not.
    for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
        const GameObject* go = t->gameObject();
        const auto it = std::lower_bound(bodyByObject_.begin(), bodyByObject_.end(), go,
                                         [](const auto& entry, const GameObject* key) {
                                             return std::less<>{}(entry.first, key);
                                         });
        if (it != bodyByObject_.end() && it->first == go) {
            return it->second;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// sync: components → Bullet

void PhysicsWorld::SyncTransforms() {
    Registry& reg = Reg();
    // Bodies come first because the colliders below look up their body in this list and measure
    // their local pose against the body's.
    bodyByObject_.clear();
    bodyEntryByIndex_.resize(reg.bodies.size(), nullptr);
    for (Rigidbody* rb : reg.bodies) {
        GameObject* go = rb->gameObject();
        const bool wanted = go != nullptr && go->activeInHierarchy() && !go->isDestroyed();
        BodyEntry* entry = EntryOf(rb);
        // An inactive or destroyed body leaves the world at once, and its colliders are taken off
        // it.
        if (!wanted) {
            if (entry != nullptr) {
                RemoveBody(rb);
            }
            continue;
        }
        if (entry == nullptr) {
            std::unique_ptr<BodyEntry>& slot = bodies_[rb];
            slot = std::make_unique<BodyEntry>();
            slot->body = std::make_unique<PhysicsBody>(rb, world_.get());
            entry = slot.get();
            bodyEntryByIndex_[static_cast<size_t>(rb->registryIndex_)] = entry;
        }
        BodyEntry& b = *entry;
        const std::uint64_t stamp = rb->transform()->worldStamp();
        if (stamp != b.poseStamp) {
            b.worldPose = WorldPose::Of(rb->transform());
            b.poseStamp = stamp;
        }
        // Set before any collider is synced: SyncCollider and Put turn world poses into the body's
        // frame with it.
        b.body->pose = b.worldPose;
        // after any body already on this object: the one registered first is found
        const auto at = std::upper_bound(bodyByObject_.begin(), bodyByObject_.end(), go,
                                         [](const GameObject* key, const auto& entry) {
                                             return std::less<>{}(key, entry.first);
                                         });
        bodyByObject_.emplace(at, go, rb);
    }
    // The version moves only when the list really differs from the last sync's, because a new
    // version makes every collider search for its body again.
    if (bodyByObject_ != lastBodyByObject_) {
        lastBodyByObject_ = bodyByObject_;  // into the storage it had: no allocation once grown
        ++bodiesVersion_;
    }
    entryByIndex_.resize(reg.colliders.size(), nullptr);
    // room for every collider of the stage moving at once: a step never grows them
    movedStatics_.reserve(reg.colliders.size());
    movedProxies_.reserve(reg.colliders.size());
    // The full pass runs the first time and whenever the set of bodies or the hierarchy changed;
    // otherwise the queue is enough.
    if (const std::uint64_t hierarchy = Transform::hierarchyVersion();
        !everyColliderSynced_ || syncedBodiesVersion_ != bodiesVersion_ ||
        syncedHierarchyVersion_ != hierarchy) {
        // a collider's body may have changed: look at every one
        for (Collider* c : reg.queued) {
            // The flags and the queue are cleared before the pass, since SyncCollider may queue a
            // collider again for the next sync and that request must survive.
            c->syncQueued_ = false;
        }
        reg.queued.clear();
        for (size_t i = 0; i < reg.colliders.size(); ++i) {
            SyncCollider(reg.colliders[i], entryByIndex_[i]);
        }
        everyColliderSynced_ = true;
        syncedBodiesVersion_ = bodiesVersion_;
        syncedHierarchyVersion_ = hierarchy;
    } else {
        SyncQueuedColliders();
    }
    // Runs after all colliders are done, so a body that gained or lost several parts is rebuilt
    // once, with the final set.
    for (Rigidbody* rb : reg.bodies) {
        if (BodyEntry* entry = EntryOf(rb)) {
            BodyEntry& b = *entry;
            if (b.dirty) {
                // kept from the last rebuild, as the body keeps its own parts
                thread_local std::vector<PhysicsBody::Part> parts;
                parts.clear();
                for (const ColliderEntry* e : b.children) {
                    parts.push_back(
                        {e->collider, e->shape.get(), e->position, e->rotation, e->scale});
                }
                b.body->Build(parts);
                b.dirty = false;
            }
            b.body->Sync();
        }
    }
    WakeBodiesNearMovedStatics();
}

void PhysicsWorld::SyncQueuedColliders() {
    Registry& reg = Reg();
    std::vector<Collider*>& list = queuedScratch_;
    list.clear();
    // Taking the whole queue away lets SyncCollider queue colliders again without changing the
    // list being walked.
    list.swap(reg.queued);  // the queue keeps the scratch's storage
    list.insert(list.end(), reg.always.begin(), reg.always.end());
    const auto byIndex = [](const Collider* a, const Collider* b) {
        return a->registryIndex_ < b->registryIndex_;
    };
    // Index order matches the order of the full pass. It also puts a collider that was both queued
    // and always looked at next to its twin, where unique can drop it.
    std::sort(list.begin(), list.end(), byIndex);
    list.erase(std::unique(list.begin(), list.end()), list.end());
    // A separate loop ahead of the syncing, so that a flag set again by SyncCollider is kept.
    for (Collider* c : list) {
        c->syncQueued_ = false;
    }
    for (Collider* c : list) {
        SyncCollider(c, entryByIndex_[static_cast<size_t>(c->registryIndex_)]);
    }
#ifndef NDEBUG
    // what was not looked at would have been left as it is: a field written through a
    // component or a reference is the usual cause
    for (size_t i = 0; i < reg.colliders.size(); ++i) {
        // A collider passes if it waits for the next sync, was looked at just now, or still
        // matches its entry.
        Collider* c = reg.colliders[i];
        VONDREL_CHECK(c->syncQueued_ || std::binary_search(list.begin(), list.end(), c, byIndex) ||
                          ColliderAsSynced(c, entryByIndex_[i]),
                      "a collider changed unseen by the physics world: write its fields whole");
    }
#endif
}

bool PhysicsWorld::ColliderAsSynced(Collider* c, const ColliderEntry* e) {
    // Answers whether a sync would find nothing to do for this collider. It changes nothing but
    // the scratch key.
    const GameObject* go = c->gameObject();
    if (e == nullptr || e->collider != c) {
        // the index moved on since (a collider before it left): find it by itself
        const auto it = colliders_.find(c);
        e = it != colliders_.end() ? it->second.get() : nullptr;
    }
    // Without an object there is nothing to mirror yet, which is fine; an object without an entry
    // means the collider was missed.
    if (go == nullptr || e == nullptr) {
        return go == nullptr;
    }
    if (go->isDestroyed() || !c->enabled() || !go->activeInHierarchy()) {
        return e->place == Place::None;
    }
    if (c->transform()->worldStamp() != e->poseStamp) {
        return false;
    }
    std::vector<float>& key = shapeKey_;
    key.clear();
    c->AppendShapeKey(key);
    if (!e->built || key != e->key) {
        return false;
    }
    if (!e->shape) {
        return true;
    }
    // The body found earlier can be relied on, since this check runs only when neither the bodies
    // nor the hierarchy changed.
    const Place place = c->isTrigger              ? Place::Trigger
                        : e->foundBody != nullptr ? Place::Body
                                                  : Place::Static;
    if (place != e->place) {
        return false;
    }
    // An entry keeps surface values only for an object of its own, so a body's part has none to
    // compare.
    return place == Place::Body || (c->friction == e->friction && c->bounciness == e->bounciness);
}

void PhysicsWorld::SyncCollider(Collider* c, ColliderEntry*& cached) {
    GameObject* go = c->gameObject();
    if (go == nullptr) {
        QueueSync(c);  // not on an object yet: looked at again next time
        return;
    }
    // After a removal the slot may hold the entry of the collider that had this index before; the
    // map finds or creates the right one.
    if (cached == nullptr || cached->collider != c) {
        std::unique_ptr<ColliderEntry>& slot = colliders_[c];
        if (!slot) {
            slot = std::make_unique<ColliderEntry>();
            slot->collider = c;
        }
        cached = slot.get();
    }
    ColliderEntry& e = *cached;
    if (const std::uint64_t hierarchy = Transform::hierarchyVersion();
        e.foundBodiesVersion != bodiesVersion_ || e.foundHierarchyVersion != hierarchy) {
        e.foundBody = FindBody(go);
        e.foundBodiesVersion = bodiesVersion_;
        e.foundHierarchyVersion = hierarchy;
    }
    Rigidbody* rb = e.foundBody;
    // Set ahead of the early returns, so a disabled collider knows its body too.
    c->attached_ = rb;
    if (go->isDestroyed()) {
        // a destroyed collider leaves without exit events: nothing could name it afterwards
        contacts_->Forget(c);
        Unplace(e);
        return;
    }
    if (!c->enabled() || !go->activeInHierarchy()) {
        // The shape and its key stay, so enabling the collider again only has to place it.
        Unplace(e);
        return;
    }
    if (const std::uint64_t stamp = c->transform()->worldStamp(); stamp != e.poseStamp) {
        e.worldPose = WorldPose::Of(c->transform());
        e.poseStamp = stamp;
    }
    // its stamp was just read: any later write here or above tells the world
    c->transform()->WatchPose();
    const WorldPose& pose = e.worldPose;
    // Being a trigger wins over having a body: a trigger keeps its own object and only remembers
    // the body.
    const Place place = c->isTrigger ? Place::Trigger : rb != nullptr ? Place::Body : Place::Static;
    const bool convex = place == Place::Body;
    std::vector<float>& key = shapeKey_;
    key.clear();
    c->AppendShapeKey(key);
    // Unplace must precede the new shape, because the assignment frees the old one while Bullet
    // may still point to it. It also resets the place, so the code below puts the collider back.
    // Only body parts ask for the convex form, so a change between static and trigger alone keeps
    // the shape.
    if (!e.built || key != e.key || !Near(pose.scale, e.scale, 1e-6f) || convex != e.convex) {
        Unplace(e);
        e.shape = c->CreateShape(pose.scale, convex);
        e.key = key;
        e.scale = pose.scale;
        e.convex = convex;
        e.built = true;
    }
    if (!e.shape) {
        return;  // nothing to collide with (a mesh without triangles)
    }
    // The centre is scaled, then rotated, then moved. At position (10, 0, 0), scale 2 and a
    // quarter turn about z, a centre of (0, 1, 0) becomes (0, 2, 0), then (-2, 0, 0), and ends at
    // (8, 0, 0).
    const WorldPose shapePose{pose.position + pose.rotation * (pose.scale * c->shapeCenter()),
                              pose.rotation, pose.scale};
    // Covers the first placement, a switched trigger flag and a change of body; Put sets pose and
    // surface, so nothing is left to compare.
    if (place != e.place || rb != e.rigidbody) {
        Unplace(e);
        Put(e, place, rb, shapePose);
        return;
    }
    if (place == Place::Body) {
        BodyEntry& b = *EntryOf(rb);
        const WorldPose& bodyPose = b.body->pose;
        const glm::quat inv = glm::conjugate(bodyPose.rotation);
        // For a body at (5, 0, 0) with a quarter turn about z, a shape at (5, 2, 0) has the offset
        // (0, 2, 0) and the local position (2, 0, 0).
        const glm::vec3 local = inv * (shapePose.position - bodyPose.position);
        const glm::quat localRot = glm::normalize(inv * shapePose.rotation);
        // Body and collider moving together give the same local pose but for rounding, which the
        // tolerance absorbs; an exact test would rebuild the compound needlessly. The stored pose
        // stays put meanwhile, so small shifts add up until they count.
        if (!Near(local, e.position, 1e-4f) || !Near(localRot, e.rotation, 1e-6f)) {
            e.position = local;
            e.rotation = localRot;
            b.dirty = true;
        }
        return;
    }
    if (!Near(shapePose.position, e.position, 1e-6f) ||
        !Near(shapePose.rotation, e.rotation, 1e-7f)) {
        e.position = shapePose.position;
        e.rotation = shapePose.rotation;
        e.object->setWorldTransform(ToBt(e.rotation, e.position));
        // Static objects are kept asleep and the world's own bounds pass skips sleepers, so
        // without this the broadphase would keep the old place.
        world_->updateSingleAabb(e.object.get());
        // Nothing rests on a trigger, so only solid colliders wake their neighbours.
        if (place == Place::Static) {
            movedStatics_.push_back(e.object.get());
        }
    }
    // set only on a change: the Bullet objects of the whole stage stay out of the cache
    if (c->friction != e.friction) {
        e.friction = c->friction;
        e.object->setFriction(e.friction);
    }
    if (c->bounciness != e.bounciness) {
        e.bounciness = c->bounciness;
        e.object->setRestitution(e.bounciness);
    }
}

void PhysicsWorld::Put(ColliderEntry& e, Place place, Rigidbody* rb, const WorldPose& pose) {
    // Expects an entry that is not placed and has a shape; callers run Unplace first.
    e.place = place;
    e.rigidbody = rb;
    if (place == Place::Body) {
        BodyEntry& b = *EntryOf(rb);
        const glm::quat inv = glm::conjugate(b.body->pose.rotation);
        e.position = inv * (pose.position - b.body->pose.position);
        e.rotation = glm::normalize(inv * pose.rotation);
        b.children.push_back(&e);
        // The child joins the Bullet body only at the rebuild later in the same sync.
        b.dirty = true;
        return;
    }
    e.position = pose.position;
    e.rotation = pose.rotation;
    e.proxy = std::make_unique<PhysicsProxy>();
    e.proxy->kind =
        place == Place::Trigger ? PhysicsProxy::Kind::Trigger : PhysicsProxy::Kind::Static;
    e.proxy->collider = e.collider;
    e.proxy->rigidbody = place == Place::Trigger ? rb : nullptr;
    e.object = std::make_unique<btCollisionObject>();
    // Bullet keeps raw pointers to the shape, the object and the proxy, all owned by the entry, so
    // they must stay until Unplace has removed the object.
    e.object->setCollisionShape(e.shape.get());
    e.object->setWorldTransform(ToBt(pose.rotation, pose.position));
    e.object->setUserPointer(e.proxy.get());
    e.friction = e.collider->friction;
    e.bounciness = e.collider->bounciness;
    e.object->setFriction(e.friction);
    e.object->setRestitution(e.bounciness);
    if (place == Place::Trigger) {
        // Overlaps are still found, but Bullet applies no push.
        e.object->setCollisionFlags(e.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    world_->addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    // static ground sleeps (a resting body on it costs nothing); triggers always look
    e.object->forceActivationState(place == Place::Trigger ? DISABLE_DEACTIVATION
                                                           : ISLAND_SLEEPING);
}

void PhysicsWorld::Unplace(ColliderEntry& e) {
    // Undoes Put but keeps the shape, its key and the stamps. Calling it on an entry that is not
    // placed changes nothing.
    switch (e.place) {
        case Place::Static:
        case Place::Trigger:
            // Out of the world first, then the object, then the proxy its user pointer refers to.
            world_->removeCollisionObject(e.object.get());
            e.object.reset();
            e.proxy.reset();
            break;
        case Place::Body:
            if (BodyEntry* entry = EntryOf(e.rigidbody)) {
                BodyEntry& b = *entry;
                b.children.erase(std::remove(b.children.begin(), b.children.end(), &e),
                                 b.children.end());
                b.body->ReleaseShape(e.shape.get());  // the shape may be freed next
                b.dirty = true;
            }
            break;
        case Place::None:
            break;
    }
    e.place = Place::None;
    e.rigidbody = nullptr;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    auto it = bodies_.find(rb);
    if (it == bodies_.end()) {
        return;
    }
    // Includes triggers that move with the body. The body's entry must still be in the map here,
    // since Unplace looks it up to release the shapes.
    for (auto& [collider, entry] : colliders_) {
        if (entry->rigidbody == rb) {
            Unplace(*entry);  // placed again at the next sync, static or on another body
            QueueSync(entry->collider);
        }
    }
    // no index may keep pointing at an entry that is freed
    std::replace(bodyEntryByIndex_.begin(), bodyEntryByIndex_.end(), it->second.get(),
                 static_cast<BodyEntry*>(nullptr));
    bodies_.erase(it);
}

void PhysicsWorld::WakeBodiesNearMovedStatics() {
    if (movedStatics_.empty()) {
        return;
    }
    // a body resting on a static collider that moved away must not hang asleep in the air
    std::vector<const btBroadphaseProxy*>& moved = movedProxies_;
    moved.clear();
    for (const btCollisionObject* o : movedStatics_) {
        moved.push_back(o->getBroadphaseHandle());
    }
    movedStatics_.clear();
    // Sorted once for the binary searches below, two for each overlapping pair.
    std::sort(moved.begin(), moved.end(), std::less<>{});
    const auto wasMoved = [&moved](const btBroadphaseProxy* proxy) {
        return std::binary_search(moved.begin(), moved.end(), proxy, std::less<>{});
    };
    // The broadphase drops pairs that have come apart only when it next runs, so before the step
    // this list still names the bodies that touched the collider at its old place.
    btBroadphasePairArray& pairs = world_->getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const bool m0 = wasMoved(pairs[i].m_pProxy0);
        const bool m1 = wasMoved(pairs[i].m_pProxy1);
        // If both moved, both are static colliders and there is nobody to wake. If the other is
        // static or kinematic, activate leaves it as it is.
        if (m0 != m1) {
            btBroadphaseProxy* other = m0 ? pairs[i].m_pProxy1 : pairs[i].m_pProxy0;
            static_cast<btCollisionObject*>(other->m_clientObject)->activate();
        }
    }
}

// ---------------------------------------------------------------------------
// the step

void PhysicsWorld::Step(float dt) {
    ++steps_;
    if (Physics::gravity() != gravity_) {
        gravity_ = Physics::gravity();
        world_->setGravity(ToBt(gravity_));
    }
    // Comes before BeforeStep, so that bodies registered since the last step already have their
    // entries.
    SyncTransforms();
    for (Rigidbody* rb : Reg().bodies) {
        if (BodyEntry* entry = EntryOf(rb)) {
            entry->body->BeforeStep(dt);
        } else {
            rb->ops_.clear();  // a body that is not in the world takes no forces
        }
    }
    // With no substeps allowed Bullet advances once by exactly dt, without gathering or
    // interpolating time of its own.
    world_->stepSimulation(dt, 0, dt);
    for (Rigidbody* rb : Reg().bodies) {
        if (BodyEntry* entry = EntryOf(rb)) {
            entry->body->AfterStep();
        }
    }
    // Last, once every body has taken over its results.
    contacts_->Update(dispatcher_.get());
}

// ---------------------------------------------------------------------------
// ray casts

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as negations so that NaN is turned away along with zero and negative values.
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    // Takes in what moved since the last step, so the ray meets the scene as it is now.
    SyncTransforms();
    // An infinite reach would make the end point useless to Bullet, so it is cut to 100000 units.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);
    RayResultFilter callback(layerMask, hitTriggers);
    world_->rayTest(from, to, callback);
    if (callback.hit == nullptr) {
        return std::nullopt;
    }
    RaycastHit hit;
    // The fraction runs along the tested segment: with a reach of 50, a fraction of 0.25 is a
    // distance of 12.5, whatever the length of the direction passed in.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToGlm(callback.normal));
    hit.collider = callback.hit;
    hit.rigidbody = callback.hit->attachedRigidbody();
    hit.transform = callback.hit->transform();
    return hit;
}

}  // namespace engine
