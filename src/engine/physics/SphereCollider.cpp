/*
 * Builds a Bullet sphere shape and computes its volume, both from the same WorldRadius, so shape
 * and volume agree for a given scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

VONDREL_REGISTER(SphereCollider) {
    cls.Base<Collider>()
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
}

// Absolute values let mirrored scales work: radius 0.5 under scale (1, -3, 2) gives 1.5. The lower
// bound keeps a zero radius or scale from making a sphere of no size.
float SphereCollider::WorldRadius(const glm::vec3& s) const {
    return std::max(std::abs(radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}),
                    0.0005f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& worldScale,
                                                              bool /*convex*/) const {
    return std::make_unique<btSphereShape>(WorldRadius(worldScale));
}

void SphereCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {center.x, center.y, center.z, radius});
}

float SphereCollider::ShapeVolume(const glm::vec3& worldScale) const {
    const float r = WorldRadius(worldScale);
    // The factor is 4π/3.
    return 4.18879f * r * r * r;
}

}  // namespace engine
