/*
 * Filters a Bullet ray test in two stages: needsCollision turns away whole objects before their
 * shapes are tested, then addSingleResult judges the one child that was struck. Both ask Wanted
 * about the layer, and both find the engine's colliders through the PhysicsProxy in the Bullet
 * object's user pointer.
 */
#include "engine/physics/RayResultFilter.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxy.h"

namespace engine {

bool RayResultFilter::Wanted(const Collider* collider) const {
    // A null collider counts as layer -1. The range check must come before the shift, since
    // shifting 32 bits by a negative count or by 32 is undefined. Layer 3 tests mask value 8.
    const int layer = collider != nullptr ? collider->layer() : -1;
    return layer >= 0 && layer <= 31 && (mask_ & (1u << layer)) != 0;
}

bool RayResultFilter::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* p = static_cast<const PhysicsProxy*>(object->getUserPointer());
    if (p == nullptr || (!triggers_ && p->kind == PhysicsProxy::Kind::Trigger)) {
        return false;
    }
    // an object none of whose colliders is on a wanted layer could only be looked through
    if (p->kind != PhysicsProxy::Kind::Body) {
        return Wanted(p->collider);
    }
    return std::any_of(p->children.begin(), p->children.end(),
                       [this](const Collider* c) { return Wanted(c); });
}

btScalar RayResultFilter::addSingleResult(btCollisionWorld::LocalRayResult& r,
                                          bool normalInWorldSpace) {
    const auto* p = static_cast<const PhysicsProxy*>(r.m_collisionObject->getUserPointer());
    // a compound reports its child's index here
    const int part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = p->ColliderAt(part);
    if (!Wanted(c)) {
        return m_closestHitFraction;  // not a wanted layer: keep looking
    }
    // Shortening the ray makes Bullet pass over anything farther, so the last accepted hit is the
    // nearest.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
}

}  // namespace engine
