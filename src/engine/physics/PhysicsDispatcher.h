#pragma once
// Bullet's collision dispatcher with this game's pair rules (docs/architecture.md,
// "Physics"): two solid colliders meet when at least one belongs to a
// non-kinematic body; a trigger meets a collider when at least one of the two has
// a body; colliders of one body never meet each other. So a trigger without a
// body next to static scenery produces no pair at all. Internal.

#include <btBulletCollisionCommon.h>

namespace engine {

class PhysicsDispatcher : public btCollisionDispatcher {
public:
    explicit PhysicsDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

}  // namespace engine
