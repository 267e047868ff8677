#pragma once
// A box of `size` (local units) centred at `center` on its object.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    VONDREL_CLASS(BoxCollider)

public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& worldScale,
                                                  bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    glm::vec3 shapeCenter() const override { return center; }
    float ShapeVolume(const glm::vec3& worldScale) const override;
};

}  // namespace engine
