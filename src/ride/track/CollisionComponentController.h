#pragma once
// Base of every obstacle the bike can strike. When the bike's collider hits
// one, RiderPhysicsCollisionController calls ProcessCollision on a normal hit
// or ProcessBoostCrash on a hit during a boost, and then the rider takes the
// hit. The obstacle's body is the Rigidbody on the same object.

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
}

class CollisionComponentController : public engine::Component {
    VONDREL_CLASS(CollisionComponentController)

    /// The kind of an obstacle; set on each obstacle template ("collisionCompType": number).
    enum class CollisionComponentType : std::int32_t {
        CommonObstacle = 0,
        HeavyObstacle = 1,
        Oil = 2,
    };

    /// Units per second of the hop a common obstacle makes when struck normally.
    static constexpr glm::vec3 commonObstacleHop{0.0f, 3.0f, 1.0f};
    /// Velocity change of an obstacle smashed during a boost, along the hit direction.
    static constexpr float boostCrashSpeed = 25.0f;

    CollisionComponentType CollisionCompType() const { return collisionCompType; }

    /// A normal hit at a world contact point; dir is the bike's travel, flattened, lifted
    /// and normalised. The base makes a common obstacle hop; heavy ones and oil stay.
    virtual void ProcessCollision(glm::vec3 contactPoint, glm::vec3 dir);
    /// A hit during a boost: the base knocks the obstacle away, a velocity change of
    /// dir × 25 at the contact point's ground position.
    virtual void ProcessBoostCrash(glm::vec3 contactPoint, glm::vec3 dir);
    /// Sets the obstacle's body velocity (units per second).
    void SetVelocity(glm::vec3 velocity);

    CollisionComponentType collisionCompType = CollisionComponentType::CommonObstacle;

protected:
    /// The body on this object, or nullptr.
    engine::Rigidbody* localRigidbody() const;
};
