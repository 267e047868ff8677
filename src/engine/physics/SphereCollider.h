#pragma once
// A sphere of `radius` (local units, scaled by the largest axis) at `center`.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    VONDREL_CLASS(SphereCollider)

public:
    Field<glm::vec3> center{this, glm::vec3(0.0f)};
    Field<float> radius{this, 0.5f};

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& worldScale,
                                                  bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    glm::vec3 shapeCenter() const override { return center; }
    float ShapeVolume(const glm::vec3& worldScale) const override;
    /// The radius in world units for this world scale.
    float WorldRadius(const glm::vec3& worldScale) const;
};

}  // namespace engine
