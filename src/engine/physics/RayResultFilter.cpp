/*
 * Filters a ray in two stages: objects are first dropped by trigger kind, then each reported
 * surface is judged by its own collider's layer.
 */
#include "engine/physics/RayResultFilter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxy.h"

namespace engine {

bool RayResultFilter::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* p = static_cast<const PhysicsProxy*>(object->getUserPointer());
    // Objects without a proxy are refused here, which lets addSingleResult use the proxy
    // unchecked.
    return p != nullptr && (triggers_ || p->kind != PhysicsProxy::Kind::Trigger);
}

btScalar RayResultFilter::addSingleResult(btCollisionWorld::LocalRayResult& r,
                                          bool normalInWorldSpace) {
    const auto* p = static_cast<const PhysicsProxy*>(r.m_collisionObject->getUserPointer());
    // a compound reports its child's index here
    const int part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = p->ColliderAt(part);
    const int layer = c != nullptr ? c->layer() : -1;
    // The range test comes first so that the shift stays defined; no collider counts as layer -1.
    if (layer < 0 || layer > 31 || (mask_ & (1u << layer)) == 0) {
        // Returning the unchanged fraction leaves the ray at its current length, so surfaces
        // behind this one still count.
        return m_closestHitFraction;  // not a wanted layer: keep looking
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
}

}  // namespace engine
