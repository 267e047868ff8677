/*
 * Builds Bullet capsules from the collider's fields; the shape and its volume both start from
 * WorldSize, so they agree on the scaled dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

VONDREL_REGISTER(CapsuleCollider) {
    cls.Base<Collider>()
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::WorldSize(const glm::vec3& s, float& r, float& straight) const {
    // The larger cross scale sets the radius, as a capsule stays round. Radius 0.5, height 2,
    // direction 1 and scale (1, 3, 2) give r = 1 and straight = 2 * 3 - 2 = 4. A height under two
    // radii leaves straight at 0, a sphere.
    const int axis = std::clamp(direction.value(), 0, 2);
    const float along = std::abs(s[axis]);
    const float across = std::max(std::abs(s[(axis + 1) % 3]), std::abs(s[(axis + 2) % 3]));
    r = std::max(std::abs(radius) * across, 0.0005f);
    straight = std::max(std::abs(height) * along - 2.0f * r, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& worldScale,
                                                               bool /*convex*/) const {
    float r = 0.0f;
    float straight = 0.0f;
    WorldSize(worldScale, r, straight);
    // Bullet's capsules take the length without the caps, which is what straight holds.
    switch (std::clamp(direction.value(), 0, 2)) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

void CapsuleCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(),
               {center.x, center.y, center.z, radius, height, static_cast<float>(direction)});
}

float CapsuleCollider::ShapeVolume(const glm::vec3& worldScale) const {
    float r = 0.0f;
    float straight = 0.0f;
    WorldSize(worldScale, r, straight);
    // Cylinder plus the two caps as one sphere, with pi r^2 factored out.
    return 3.14159265f * r * r * (straight + 4.0f / 3.0f * r);
}

}  // namespace engine
