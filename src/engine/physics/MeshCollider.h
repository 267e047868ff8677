#pragma once
// A collider made of triangles: given with SetMesh, or named in `mesh` as a
// MeshRenderer names its mesh ("Box", "Models/Props/Tree:Trunk"); with neither,
// it takes the mesh of the MeshRenderer on its own object. The mesh is read once
// per `mesh` value (SetMeshProvider replaces where it comes from, for tests and tools).
//
// A mesh on a Rigidbody (or with `convex` set) collides as its convex hull; a
// static one collides with every triangle.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
    VONDREL_CLASS(MeshCollider)

public:
    /// Its triangles may come from the object's renderer: every sync looks at it.
    MeshCollider();

    /// Fills vertices (local units) and indices (three per triangle) for a collider;
    /// false when it has nothing for it.
    using MeshProvider =
        std::function<bool(const MeshCollider& collider, std::vector<glm::vec3>& vertices,
                           std::vector<std::uint32_t>& indices)>;
    static void SetMeshProvider(MeshProvider provider);

    /// A primitive or a model's mesh, as MeshRenderer's "mesh"; "" for the renderer's own.
    std::string mesh;
    bool convex = false;

    /// Local-space triangles: three indices per triangle; out-of-range indices are skipped.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    /// A copy of a drawn mesh's triangles.
    void SetMesh(const Mesh& source);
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
