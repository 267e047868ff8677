/*
 * Compares the collider pairs Bullet reports after a step with those remembered from the step
 * before, and turns the differences into enter and exit callbacks. Update first gathers contacts
 * by pair, then builds the event list and replaces the remembered set, and calls components only
 * at the end. Each event goes through Dispatch, Deliver and SendTo, first for one collider and
 * then for the other. Callbacks may lead back into Forget or Clear, so these mark queued events
 * dead and leave the queue itself in place.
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

}  // namespace

void ContactTracker::Update(btDispatcher* dispatcher) {
    using Kind = PhysicsProxy::Kind;
    // Sorted by key, so events follow the colliders' serials and not the order in which Bullet
    // lists its manifolds.
    std::map<Key, Touch> now;
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const PhysicsProxy* p0 = ProxyOf(manifold->getBody0());
        const PhysicsProxy* p1 = ProxyOf(manifold->getBody1());
        if (p0 == nullptr || p1 == nullptr) {
            continue;
        }
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& pt = manifold->getContactPoint(j);
            Collider* c0 = p0->ColliderAt(pt.m_index0);
            Collider* c1 = p1->ColliderAt(pt.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                continue;
            }
            // A pair gets one entry whichever body Bullet puts first. With serials 7 and 3 the key
            // is (3, 7), swap is true and a becomes c1. The trigger flag belongs to the key, so a
            // pair that turns from trigger to solid exits as one pair and enters as another.
            const bool swap = c1->serial() < c0->serial();
            const bool trigger = p0->kind == Kind::Trigger || p1->kind == Kind::Trigger;
            Touch& t = now[Key{std::min(c0->serial(), c1->serial()),
                               std::max(c0->serial(), c1->serial()), trigger}];
            if (t.a == nullptr) {
                t.a = swap ? c1 : c0;
                t.b = swap ? c0 : c1;
            }
            // Bullet's normal on body 1 points toward body 0
            const glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
            ContactPoint cp;
            cp.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
            // The stored normal has to point into a. Bullet's points toward body 0, which is a
            // only when nothing was swapped.
            cp.normal = swap ? -normal : normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = t.a;
            cp.otherCollider = t.b;
            // Only the first point of a pair sets the velocities; they later give the collision's
            // relativeVelocity.
            if (t.points.empty()) {
                const glm::vec3 v0 = p0->VelocityAt(cp.point);
                const glm::vec3 v1 = p1->VelocityAt(cp.point);
                t.velocityA = swap ? v1 : v0;
                t.velocityB = swap ? v0 : v1;
            }
            t.minSeparation = std::min(t.minSeparation, cp.separation);
            t.points.push_back(cp);
        }
    }

    std::vector<Event> events;
    std::map<Key, Touch> next;
    for (auto& [key, touch] : now) {
        // Starting and staying have different thresholds. A gap of 0.005 does not start a touch,
        // since it exceeds 0.001, but a pair that already touches is kept at that same gap.
        const bool was = touching_.count(key) != 0;
        if (!was && touch.minSeparation > kEnterDistance) {
            continue;
        }
        if (!was) {
            // The event takes a copy, because the original moves into next with all its points. At
            // least one point survives the filter, as minSeparation was within the distance.
            Event e{key.trigger ? Event::Type::TriggerEnter : Event::Type::CollisionEnter, touch};
            // report the points that touch, not those Bullet keeps just outside
            auto& pts = e.touch.points;
            pts.erase(
                std::remove_if(pts.begin(), pts.end(),
                               [](const ContactPoint& p) { return p.separation > kEnterDistance; }),
                pts.end());
            events.push_back(std::move(e));
        }
        next.emplace(key, std::move(touch));
    }
    // Only trigger pairs announce their end; solid pairs drop out without an event.
    for (auto& [key, touch] : touching_) {
        if (key.trigger && next.count(key) == 0) {
            events.push_back(Event{Event::Type::TriggerExit, std::move(touch)});
        }
    }
    // The new state must be in place before the first callback, so that a Forget made from there
    // edits the set the next step compares against.
    touching_ = std::move(next);

    // callbacks may destroy, disable or cast rays; Forget marks what they remove
    pending_ = std::move(events);
    // Forget and Clear do not resize pending_, so the reference handed to Dispatch stays valid
    // during callbacks.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Dispatch(pending_[i]);
    }
    pending_.clear();
}

// Erasing the pair also means that no TriggerExit follows for it at the next step.
void ContactTracker::Forget(const Collider* collider) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        if (it->second.a == collider || it->second.b == collider) {
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
    for (Event& e : pending_) {
        if (e.touch.a == collider || e.touch.b == collider) {
            e.dead = true;
        }
    }
}

void ContactTracker::Clear() {
    touching_.clear();
    // Events are marked and not erased, because Update may be in the middle of its loop over them.
    for (Event& e : pending_) {
        e.dead = true;
    }
}

void ContactTracker::Dispatch(Event& event) {
    // The dead flag is tested first: once it is set, a or b may point to a collider that no longer
    // exists.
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
    Collision collision;
    if (event.type == Event::Type::CollisionEnter) {
        collision.collider = other;
        collision.gameObject = other->gameObject();
        collision.transform = other->transform();
        collision.rigidbody = other->attachedRigidbody();
        // Each side sees the other's motion. If a falls at (0, -5, 0) onto a resting b, a is told
        // (0, 5, 0) and b is told (0, -5, 0).
        collision.relativeVelocity = fromA ? event.touch.velocityB - event.touch.velocityA
                                           : event.touch.velocityA - event.touch.velocityB;
        collision.contacts = event.touch.points;
        // Points are stored as seen from a, so b's copy needs its normals and collider pointers
        // turned round.
        if (!fromA) {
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
    // The id is read before the first send, whose callbacks may destroy the body's object;
    // afterwards only the id can be used to ask whether it is alive.
    const std::uint64_t secondId = second != nullptr ? second->id() : 0;
    SendTo(first, event, &collision, other);
    if (second != nullptr && second != first && !event.dead && GameObject::IsAlive(secondId)) {
        SendTo(second, event, &collision, other);
    }
}

void ContactTracker::SendTo(GameObject* target, Event& event, const Collision* collision,
                            Collider* other) {
    // Taken up front so that IsAlive can be asked before target is dereferenced again. The
    // component list is fetched anew in each round, since callbacks may change its length.
    const std::uint64_t id = target->id();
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
