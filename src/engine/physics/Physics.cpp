/*
 * Forwards ray casts and pose syncs to PhysicsWorld::Current(), so callers need no world of their
 * own; with no current world a cast misses and a sync does nothing. Gravity is kept here, outside
 * the world, which copies it when built and compares it again at the start of a step.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

glm::vec3& Gravity() {
    static glm::vec3 gravity(0.0f, -9.81f, 0.0f);
    return gravity;
}

}  // namespace

glm::vec3 Physics::gravity() {
    return Gravity();
}

void Physics::SetGravity(const glm::vec3& gravity) {
    Gravity() = gravity;
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, std::uint32_t layerMask,
                                           bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) {
        return std::nullopt;
    }
    return world->Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> Physics::RaycastLayer(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::string_view layerName) {
    const int layer = Layers::NameToLayer(layerName);
    // A negative index must not reach the shift below; layer 3 gives the mask 1u << 3 = 8.
    if (layer < 0) {
        return std::nullopt;
    }
    return Raycast(origin, direction, maxDistance, 1u << layer);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->SyncTransforms();
    }
}

}  // namespace engine
