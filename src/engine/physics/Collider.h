#pragma once
// Base of the shapes that meet other shapes: BoxCollider, SphereCollider,
// CapsuleCollider, MeshCollider. A collider moves with the nearest Rigidbody on
// its own object or an ancestor; without one it is static and follows its
// Transform wherever game code or a parent puts it. A trigger collider only
// reports overlaps (OnTriggerEnter/OnTriggerExit) and pushes nothing.
//
// A disabled collider, or one on an inactive object, meets nothing: no contact,
// no event, no ray hit. The physics world picks up every change (enabled,
// isTrigger, geometry, scale, parent) at its next step or ray cast, and looks
// only at colliders that changed or moved since its last look.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/physics/ColliderField.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

class Collider : public Component {
    VONDREL_CLASS(Collider)

public:
    Collider();
    ~Collider() override;

    template <class T>
    using Field = ColliderField<T, Collider>;

    /// Reports overlaps instead of colliding.
    Field<bool> isTrigger{this, false};
    /// Surface friction (0 = ice) and bounciness (0 = none, 1 = keeps all speed). When
    /// several colliders make up one body, the body uses the first one's values.
    Field<float> friction{this, 0.6f};
    Field<float> bounciness{this, 0.0f};

    /// The body this collider moves with, as of the last physics step; nullptr for a
    /// static collider.
    Rigidbody* attachedRigidbody() const { return attached_; }
    /// The object's layer.
    int layer() const { return gameObject()->layer; }
    /// A number unique to this collider for the run; orders pairs and events.
    std::uint64_t serial() const { return serial_; }

    // --- shape, for the physics world ---
    /// The shape in world units for a transform of this world scale. With convex set
    /// the shape must be convex (it belongs to a Rigidbody). nullptr: no usable shape.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& worldScale,
                                                          bool convex) const = 0;
    /// Every number the shape is built from; a change rebuilds the shape.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;
    /// Offset of the shape from the object's origin, in the object's local units.
    virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }
    /// Volume at this world scale; weighs the body's centre of mass.
    virtual float ShapeVolume(const glm::vec3& worldScale) const = 0;

    /// A field the world reads was written: it looks at this collider at its next sync.
    void FieldWritten();

protected:
    void OnLifeChanged() override { FieldWritten(); }

private:
    friend class PhysicsWorld;
    std::uint64_t serial_;
    int registryIndex_ = -1;
    Rigidbody* attached_ = nullptr;
    bool syncQueued_ = false;  // in the world's list of colliders to look at
};

}  // namespace engine
