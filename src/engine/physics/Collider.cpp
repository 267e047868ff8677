/*
 * Keeps the physics world informed of a collider: tracked while it exists, queued for a sync when
 * a field is written.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

std::uint64_t NextSerial() {
    // Starts at 1 and rises in order of construction.
    static std::uint64_t next = 1;
    return next++;
}

}  // namespace

VONDREL_REGISTER(Collider) {
    cls.Field("isTrigger", &Collider::isTrigger)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness);
}

Collider::Collider() : serial_(NextSerial()) {
    PhysicsWorld::Track(this);
}

Collider::~Collider() {
    PhysicsWorld::Untrack(this);
}

void Collider::FieldWritten() {
    PhysicsWorld::QueueSync(this);
}

}  // namespace engine
