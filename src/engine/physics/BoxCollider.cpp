#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <glm/common.hpp>

namespace engine {

VONDREL_REGISTER(BoxCollider) {
    cls.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& worldScale,
                                                           bool /*convex*/) const {
    const glm::vec3 half = glm::max(glm::abs(size * worldScale) * 0.5f, glm::vec3(0.0005f));
    // the margin lies inside a box and Bullet shrinks it for thin boxes (road slabs)
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

void BoxCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {center.x, center.y, center.z, size.x, size.y, size.z});
}

float BoxCollider::ShapeVolume(const glm::vec3& worldScale) const {
    const glm::vec3 s = glm::abs(size * worldScale);
    return s.x * s.y * s.z;
}

}  // namespace engine
