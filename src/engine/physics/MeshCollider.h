#pragma once
// A collider made of triangles. Give it triangles with SetMesh, or name a model
// in `mesh` and let the model loader supply them: the loader registers a
// MeshProvider (SetMeshProvider), which is asked once per `mesh` value for a
// collider that was given no triangles of its own.
//
// A mesh on a Rigidbody (or with `convex` set) collides as its convex hull; a
// static one collides with every triangle.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    VONDREL_CLASS(MeshCollider)

public:
    /// Fills vertices (local units) and indices (three per triangle) for a collider;
    /// false when it has nothing for it.
    using MeshProvider =
        std::function<bool(const MeshCollider& collider, std::vector<glm::vec3>& vertices,
                           std::vector<std::uint32_t>& indices)>;
    static void SetMeshProvider(MeshProvider provider);

    /// Resource path of the model whose triangles to use (read by the provider).
    std::string mesh;
    bool convex = false;

    /// Local-space triangles: three indices per triangle; out-of-range indices are skipped.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const;
    const std::vector<std::uint32_t>& indices() const;

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& worldScale,
                                                  bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
    float ShapeVolume(const glm::vec3& worldScale) const override;

private:
    // asks the provider when the collider has no triangles of its own
    void Resolve() const;

    mutable std::vector<glm::vec3> vertices_;
    mutable std::vector<std::uint32_t> indices_;
    mutable std::uint32_t version_ = 0;
    mutable bool own_ = false;
    mutable std::string resolvedFor_;
    mutable std::uint32_t resolvedProvider_ = 0;
};

}  // namespace engine
