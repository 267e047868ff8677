#include "engine/physics/PhysicsDynamicsWorld.h"

#include "engine/physics/PhysicsProxy.h"

namespace engine {

void PhysicsDynamicsWorld::updateAabbs() {
    // the objects in Bullet's order, each as Bullet's own update would take it
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) {
            continue;
        }
        auto* proxy = static_cast<PhysicsProxy*>(object->getUserPointer());
        auto* handle = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
        // a body's bounds follow its motion; a static collider's or trigger's only its
        // transform and shape, whose every change counts in the update revision (such an
        // object leaves the world only to be freed with its proxy, so a handle seen again
        // is the one whose bounds were computed)
        const bool fixed = proxy != nullptr && proxy->kind != PhysicsProxy::Kind::Body &&
                           object->isStaticObject() && handle != nullptr;
        if (fixed && proxy->boundsHandle == handle &&
            proxy->boundsRevision == object->getUpdateRevisionInternal() &&
            handle->stage != btDbvtBroadphase::STAGECOUNT) {
            RefreshStage(handle);
            continue;
        }
        updateSingleAabb(object);
        if (fixed) {
            proxy->boundsHandle = handle;
            proxy->boundsRevision = object->getUpdateRevisionInternal();
        }
    }
}

void PhysicsDynamicsWorld::RefreshStage(btDbvtProxy* handle) {
    // the same bounds again: the leaf already holds them (it never shrinks below the
    // last bounds set), so the tree and the pairs stay; the proxy counts as updated and
    // moves to the head of the current stage's list, which keeps it in the dynamic set
    ++broadphase_->m_updates_call;
    btDbvtProxy*& from = broadphase_->m_stageRoots[handle->stage];
    if (handle->links[0] != nullptr) {
        handle->links[0]->links[1] = handle->links[1];
    } else {
        from = handle->links[1];
    }
    if (handle->links[1] != nullptr) {
        handle->links[1]->links[0] = handle->links[0];
    }
    btDbvtProxy*& to = broadphase_->m_stageRoots[broadphase_->m_stageCurrent];
    handle->stage = broadphase_->m_stageCurrent;
    handle->links[0] = nullptr;
    handle->links[1] = to;
    if (to != nullptr) {
        to->links[0] = handle;
    }
    to = handle;
}

}  // namespace engine
