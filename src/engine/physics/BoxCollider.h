#pragma once
// A box of `size` (local units) centred at `center` on its object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    VONDREL_CLASS(BoxCollider)

public:
    Field<glm::vec3> center{this, glm::vec3(0.0f)};
    Field<glm::vec3> size{this, glm::vec3(1.0f)};

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& worldScale,
                                                  bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    glm::vec3 shapeCenter() const override { return center; }
    float ShapeVolume(const glm::vec3& worldScale) const override;
};

}  // namespace engine
