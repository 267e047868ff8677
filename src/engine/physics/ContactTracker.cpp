/*
 * Turns Bullet's contact manifolds into enter and exit callbacks on components. Update gathers
 * runs of points per collider pair, sorts them by key and walks them beside the pairs that touched
 * last time, which yields the enters and then the trigger exits. Events are all collected before
 * the first one is dispatched. A callback may lead back into Forget or Clear, which mark pending
 * events dead, so the delivery steps keep testing that flag.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

const PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return static_cast<const PhysicsProxy*>(object->getUserPointer());
}

// With swap the pair's first collider is on body 1, so the normal is flipped: either way it points
// from b into a. The point lies midway between the two surfaces.
ContactPoint PointOf(const btManifoldPoint& pt, bool swap) {
    ContactPoint point;
    // Bullet's normal on body 1 points toward body 0
    const glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
    point.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
    point.normal = swap ? -normal : normal;
    point.separation = pt.getDistance();
    return point;
}

}  // namespace

// Splits one manifold into runs of consecutive points between the same two colliders, since a body
// made of several colliders can have more than one pair in a manifold. A run keeps a first index
// and a count, not copies of the points.
void ContactTracker::ReadRuns(const btPersistentManifold* manifold) {
    using Kind = PhysicsProxy::Kind;
    const PhysicsProxy* p0 = ProxyOf(manifold->getBody0());
    const PhysicsProxy* p1 = ProxyOf(manifold->getBody1());
    if (p0 == nullptr || p1 == nullptr) {
        return;
    }
    const bool trigger = p0->kind == Kind::Trigger || p1->kind == Kind::Trigger;
    Run* run = nullptr;  // the run the last point went into, if it is still open
    for (int j = 0; j < manifold->getNumContacts(); ++j) {
        const btManifoldPoint& pt = manifold->getContactPoint(j);
        Collider* c0 = p0->ColliderAt(pt.m_index0);
        Collider* c1 = p1->ColliderAt(pt.m_index1);
        if (c0 == nullptr || c1 == nullptr || c0 == c1) {
            // A skipped point closes the run, because a run must cover its indexes without a gap.
            run = nullptr;
            continue;
        }
        const float separation = pt.getDistance();
        if (run != nullptr && run->a == (run->swap ? c1 : c0) && run->b == (run->swap ? c0 : c1)) {
            ++run->count;
            run->minSeparation = std::min(run->minSeparation, separation);
            continue;
        }
        // The lower serial becomes a, so a pair has one key whichever body Bullet lists first:
        // serial 7 on body 0 and 3 on body 1 give key 3, 7 with swap set.
        const bool swap = c1->serial() < c0->serial();
        runs_.push_back({Key{std::min(c0->serial(), c1->serial()),
                             std::max(c0->serial(), c1->serial()), trigger},
                         static_cast<std::uint32_t>(runs_.size()), swap, j, 1,
                         std::min(1e30f, separation), manifold, swap ? c1 : c0, swap ? c0 : c1});
        // Taken anew after each push, which may move the runs.
        run = &runs_.back();
    }
}

void ContactTracker::Update(btDispatcher* dispatcher) {
    runs_.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        ReadRuns(dispatcher->getManifoldByIndexInternal(m));
    }
    // group by pair, in key order; a pair's points stay in the order they were read
    std::sort(runs_.begin(), runs_.end(), [](const Run& x, const Run& y) {
        // std::sort does not keep equal keys in place, so order settles them.
        return x.key < y.key || (x.key == y.key && x.order < y.order);
    });

    pendingCount_ = 0;
    next_.clear();
    auto was = touching_.begin();
    for (size_t i = 0; i < runs_.size();) {
        size_t end = i;
        float minSeparation = 1e30f;
        for (; end < runs_.size() && runs_[end].key == runs_[i].key; ++end) {
            minSeparation = std::min(minSeparation, runs_[end].minSeparation);
        }
        const Run& first = runs_[i];
        // Both lists are in key order, so was only ever moves forward.
        while (was != touching_.end() && was->key < first.key) {
            ++was;
        }
        const bool touched = was != touching_.end() && was->key == first.key;
        // A new pair must come within kEnterDistance, but one already touching stays while Bullet
        // keeps any usable point for it, so a gap that wavers around the limit does not fire a
        // second enter.
        if (touched || minSeparation <= kEnterDistance) {
            if (!touched) {
                // The reference holds only until the next AddPending, which may move the events.
                Event& e = AddPending(
                    first.key.trigger ? Event::Type::TriggerEnter : Event::Type::CollisionEnter,
                    first.a, first.b, minSeparation);
                // the velocities at the first point, before the step resolved it
                const auto* p0 = ProxyOf(first.manifold->getBody0());
                const auto* p1 = ProxyOf(first.manifold->getBody1());
                const glm::vec3 at =
                    PointOf(first.manifold->getContactPoint(first.first), first.swap).point;
                const glm::vec3 v0 = p0->VelocityAt(at);
                const glm::vec3 v1 = p1->VelocityAt(at);
                e.touch.velocityA = first.swap ? v1 : v0;
                e.touch.velocityB = first.swap ? v0 : v1;
                // report the points that touch, not those Bullet keeps just outside
                for (size_t r = i; r < end; ++r) {
                    const Run& run = runs_[r];
                    for (int k = run.first; k < run.first + run.count; ++k) {
                        ContactPoint cp = PointOf(run.manifold->getContactPoint(k), run.swap);
                        // At least one point passes, since the pair's smallest separation did.
                        if (cp.separation <= kEnterDistance) {
                            cp.thisCollider = first.a;
                            cp.otherCollider = first.b;
                            e.touch.points.push_back(cp);
                        }
                    }
                }
            }
            next_.push_back({first.key, first.a, first.b});
        }
        i = end;
    }
    // pairs that touched and no longer do; triggers hear of it
    auto still = next_.begin();
    // A second walk over two lists in key order. Solid pairs that part just drop out; only trigger
    // pairs get an exit.
    for (const Touching& t : touching_) {
        while (still != next_.end() && still->key < t.key) {
            ++still;
        }
        if (t.key.trigger && (still == next_.end() || !(still->key == t.key))) {
            AddPending(Event::Type::TriggerExit, t.a, t.b, 1e30f);
        }
    }
    // Swapped before the callbacks, so that a Forget or Clear from inside one edits the list the
    // next Update compares with.
    std::swap(touching_, next_);

    // callbacks may destroy, disable or cast rays; Forget marks what they remove
    for (size_t i = 0; i < pendingCount_; ++i) {
        Dispatch(pending_[i]);
    }
    pendingCount_ = 0;
}

// Slots past pendingCount_ are reused so that their points keep their storage; every field is
// therefore set again here.
ContactTracker::Event& ContactTracker::AddPending(Event::Type type, Collider* a, Collider* b,
                                                  float minSeparation) {
    if (pendingCount_ == pending_.size()) {
        pending_.emplace_back();
    }
    Event& e = pending_[pendingCount_++];
    e.type = type;
    e.dead = false;
    e.touch.a = a;
    e.touch.b = b;
    e.touch.minSeparation = minSeparation;
    e.touch.points.clear();
    e.touch.velocityA = glm::vec3(0.0f);
    e.touch.velocityB = glm::vec3(0.0f);
    return e;
}

// Drops the collider's pairs without an exit event. Pending events are marked, not erased, because
// Update may be stepping through them by index.
void ContactTracker::Forget(const Collider* collider) {
    std::erase_if(touching_,
                  [collider](const Touching& t) { return t.a == collider || t.b == collider; });
    for (size_t i = 0; i < pendingCount_; ++i) {
        Event& e = pending_[i];
        if (e.touch.a == collider || e.touch.b == collider) {
            e.dead = true;
        }
    }
}

// pendingCount_ stays as it is, so an Update in progress runs on over dead events.
void ContactTracker::Clear() {
    touching_.clear();
    for (size_t i = 0; i < pendingCount_; ++i) {
        pending_[i].dead = true;
    }
}

void ContactTracker::Dispatch(Event& event) {
    // dead is tested first: after Forget the collider pointers may no longer be valid.
    if (event.dead || event.touch.a->gameObject()->isDestroyed() ||
        event.touch.b->gameObject()->isDestroyed()) {
        return;
    }
    Deliver(event, true);
    if (!event.dead) {
        Deliver(event, false);
    }
}

void ContactTracker::Deliver(Event& event, bool fromA) {
    Collider* self = fromA ? event.touch.a : event.touch.b;
    Collider* other = fromA ? event.touch.b : event.touch.a;
    // kept from one delivery to the next: its points keep their storage
    Collision& collision = delivered_;
    collision.collider = nullptr;
    collision.gameObject = nullptr;
    collision.transform = nullptr;
    collision.rigidbody = nullptr;
    collision.relativeVelocity = glm::vec3(0.0f);
    collision.contacts.clear();
    if (event.type == Event::Type::CollisionEnter) {
        collision.collider = other;
        collision.gameObject = other->gameObject();
        collision.transform = other->transform();
        collision.rigidbody = other->attachedRigidbody();
        // Other minus self: with a moving at 5 along x and b at rest, a is told -5 and b is told
        // 5.
        collision.relativeVelocity = fromA ? event.touch.velocityB - event.touch.velocityA
                                           : event.touch.velocityA - event.touch.velocityB;
        collision.contacts.assign(event.touch.points.begin(), event.touch.points.end());
        if (!fromA) {
            // The points were stored as a sees them, so b gets them mirrored.
            for (ContactPoint& p : collision.contacts) {
                p.normal = -p.normal;
                std::swap(p.thisCollider, p.otherCollider);
            }
        }
    }
    // the collider's own object first, then the object holding its body
    GameObject* first = self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    GameObject* second = body != nullptr ? body->gameObject() : nullptr;
    // Read before the first send, as a callback there may destroy the second object; an id can be
    // checked without touching the pointer.
    const std::uint64_t secondId = second != nullptr ? second->id() : 0;
    SendTo(first, event, &collision, other);
    if (second != nullptr && second != first && !event.dead && GameObject::IsAlive(secondId)) {
        SendTo(second, event, &collision, other);
    }
}

void ContactTracker::SendTo(GameObject* target, Event& event, const Collision* collision,
                            Collider* other) {
    const std::uint64_t id = target->id();
    // Components are fetched by index on each pass, since a callback may change the list and an
    // iterator might not survive that. The check by id comes before target is used again.
    for (size_t i = 0;; ++i) {
        // a callback may destroy or deactivate anything, this object included
        if (event.dead || !GameObject::IsAlive(id) || target->isDestroyed() ||
            !target->activeInHierarchy() || i >= target->components().size()) {
            return;
        }
        Component* c = target->components()[i].get();
        switch (event.type) {
            case Event::Type::CollisionEnter:
                c->OnCollisionEnter(*collision);
                break;
            case Event::Type::TriggerEnter:
                c->OnTriggerEnter(other);
                break;
            case Event::Type::TriggerExit:
                c->OnTriggerExit(other);
                break;
        }
    }
}

}  // namespace engine
