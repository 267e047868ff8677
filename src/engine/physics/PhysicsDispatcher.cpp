/*
 * Tells Bullet, for a pair whose bounds overlap, whether to compute contacts, using the
 * PhysicsProxy each object carries as its user pointer.
 */
#include "engine/physics/PhysicsDispatcher.h"

#include "engine/physics/PhysicsProxy.h"

namespace engine {

bool PhysicsDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // two resting things need no new contacts (a sleeping body on the ground)
    if (!a->isActive() && !b->isActive()) {
        return false;
    }
    const auto* pa = static_cast<const PhysicsProxy*>(a->getUserPointer());
    const auto* pb = static_cast<const PhysicsProxy*>(b->getUserPointer());
    if (pa == nullptr || pb == nullptr) {
        return false;
    }
    // A trigger's proxy names the body it moves with, so this also keeps it from meeting that
    // body's own solid colliders.
    if (pa->rigidbody != nullptr && pa->rigidbody == pb->rigidbody) {
        return false;
    }
    using Kind = PhysicsProxy::Kind;
    if (pa->kind == Kind::Trigger || pb->kind == Kind::Trigger) {
        return pa->rigidbody != nullptr || pb->rigidbody != nullptr;
    }
    return (pa->kind == Kind::Body && pa->nonKinematic) ||
           (pb->kind == Kind::Body && pb->nonKinematic);
}

}  // namespace engine
