#pragma once
// A capsule along the local axis `direction` (0 = x, 1 = y, 2 = z): `height` is
// the whole length from cap to cap, `radius` that of the caps, both in local units.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    VONDREL_CLASS(CapsuleCollider)

public:
    Field<glm::vec3> center{this, glm::vec3(0.0f)};
    Field<float> radius{this, 0.5f};
    Field<float> height{this, 2.0f};
    Field<int> direction{this, 1};

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& worldScale,
                                                  bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    glm::vec3 shapeCenter() const override { return center; }
    float ShapeVolume(const glm::vec3& worldScale) const override;

private:
    /// World radius and the length of the straight part between the caps.
    void WorldSize(const glm::vec3& worldScale, float& r, float& straight) const;
};

}  // namespace engine
