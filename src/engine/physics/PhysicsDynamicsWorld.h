#pragma once
// Bullet's dynamics world with a cheaper bounds update: a static collider or trigger
// that has not moved since a step last computed its bounds keeps them, and takes
// only the broadphase's bookkeeping of a refresh, so the broadphase, its pairs and
// every result stay as Bullet's own update leaves them. Triggers never sleep, so
// without this every coin of the stage would have its bounds computed at every step.
// Internal to the physics world.

#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    PhysicsDynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
          broadphase_(broadphase) {}

    void updateAabbs() override;

private:
    /// What setAabb does for a proxy of the dynamic set whose bounds did not change.
    void RefreshStage(btDbvtProxy* handle);

    btDbvtBroadphase* broadphase_;
};

}  // namespace engine
