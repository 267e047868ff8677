#pragma once
// Bullet ray callback that keeps the nearest hit on a collider whose layer is in
// the mask, skipping triggers unless asked. It filters per collider, so one
// child of a body can be hit while another on a masked-out layer is looked through;
// an object with no collider on a wanted layer is not tested at all.
// Internal to the physics world.

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace engine {

class Collider;

class RayResultFilter : public btCollisionWorld::RayResultCallback {
public:
    RayResultFilter(std::uint32_t layerMask, bool hitTriggers)
        : mask_(layerMask), triggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    /// The nearest accepted collider, or nullptr.
    Collider* hit = nullptr;
    /// Its world normal.
    btVector3 normal{0.0f, 0.0f, 0.0f};

private:
    /// The collider is on a layer of the mask.
    bool Wanted(const Collider* collider) const;

    std::uint32_t mask_;
    bool triggers_;
};

}  // namespace engine
