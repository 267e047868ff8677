/*
 * Gets triangles for a mesh collider and builds Bullet shapes from them. They are either handed
 * over with SetMesh or fetched by Resolve from the current provider, and the accessors,
 * CreateShape, AppendShapeKey and ShapeVolume each call Resolve before they touch the stored
 * arrays. Resolve caches its answer, and version_ rises when the triangles may have changed, so
 * the shape key differs without comparing vertices.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <glm/common.hpp>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

void CopyTriangles(const Mesh& mesh, std::vector<glm::vec3>& vertices,
                   std::vector<std::uint32_t>& indices) {
    vertices.clear();
    for (const Mesh::Vertex& v : mesh.vertices()) {
        vertices.push_back(v.position);
    }
    indices = mesh.indices();
}

// the drawn meshes: by name, or the MeshRenderer's on the collider's object
bool RenderedMesh(const MeshCollider& collider, std::vector<glm::vec3>& vertices,
                  std::vector<std::uint32_t>& indices) {
    const Mesh* mesh = nullptr;
    // A named mesh takes precedence over the renderer's. An unknown name is logged, while a
    // missing renderer or one without a mesh yet just returns false, since Resolve will keep
    // asking.
    if (collider.mesh.empty()) {
        const auto* renderer = collider.GetComponent<MeshRenderer>();
        mesh = renderer != nullptr ? renderer->mesh.value() : nullptr;
    } else {
        std::string error;
        mesh = MeshRenderer::FindMesh(collider.mesh, error);
        if (mesh == nullptr) {
            Debug::LogWarning("MeshCollider on " + collider.transform()->path() + ": " + error);
        }
    }
    if (mesh == nullptr) {
        return false;
    }
    CopyTriangles(*mesh, vertices, indices);
    return true;
}

struct ProviderSlot {
    MeshCollider::MeshProvider provider = RenderedMesh;
    // Starts at 1 while a collider's resolvedProvider_ starts at 0, so the first Resolve asks the
    // provider even though `mesh` and resolvedFor_ are both still empty.
    std::uint32_t generation = 1;
};

ProviderSlot& Provider() {
    static ProviderSlot slot;
    return slot;
}

// a triangle mesh shape that owns its triangles
class OwnedTriangleMeshShape : public btBvhTriangleMeshShape {
public:
    // Bullet keeps a plain pointer to the triangle data, so the shape must hold it for its whole
    // life. The base is initialised before mesh_, so mesh.get() is read before the move empties
    // the pointer.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

VONDREL_REGISTER(MeshCollider) {
    cls.Base<Collider>().Field("mesh", &MeshCollider::mesh).Field("convex", &MeshCollider::convex);
}

MeshCollider::MeshCollider() {
    PhysicsWorld::SyncAlways(this);
}

void MeshCollider::SetMeshProvider(MeshProvider provider) {
    // An empty function restores the default. The new generation makes each collider without
    // triangles of its own ask again at its next Resolve.
    Provider().provider = provider ? std::move(provider) : MeshProvider(RenderedMesh);
    ++Provider().generation;
}

void MeshCollider::SetMesh(const Mesh& source) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    CopyTriangles(source, vertices, indices);
    SetMesh(std::move(vertices), std::move(indices));
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // From here on Resolve returns at once, so neither `mesh` nor the provider can replace these
    // triangles.
    own_ = true;
    ++version_;
}

void MeshCollider::Resolve() const {
    if (own_) {
        return;
    }
    ProviderSlot& slot = Provider();
    // the renderer's own mesh is looked for again until there is one (code may set it late)
    const bool looking = mesh.empty() && vertices_.empty();
    if (resolvedFor_ == mesh && resolvedProvider_ == slot.generation && !looking) {
        return;
    }
    // Must be worked out before the two assignments below, which would make it true every time.
    const bool again = resolvedFor_ == mesh && resolvedProvider_ == slot.generation;
    resolvedFor_ = mesh;
    resolvedProvider_ = slot.generation;
    vertices_.clear();
    indices_.clear();
    if (!slot.provider(*this, vertices_, indices_)) {
        // A provider may have filled part of the arrays before it failed.
        vertices_.clear();
        indices_.clear();
    }
    // Repeated fruitless lookups must not change the shape key. With no mesh found, the first call
    // makes version_ 1 and later calls leave it there; once the renderer has a mesh, it becomes 2.
    if (!again || !vertices_.empty()) {
        ++version_;
    }
}

const std::vector<glm::vec3>& MeshCollider::vertices() const {
    Resolve();
    return vertices_;
}

const std::vector<std::uint32_t>& MeshCollider::indices() const {
    Resolve();
    return indices_;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& worldScale,
                                                            bool needConvex) const {
    Resolve();
    const size_t n = vertices_.size();
    if (convex || needConvex) {
        // Fewer than four points cannot enclose a volume. The hull uses the vertices alone and
        // ignores the indices.
        if (n < 4) {
            return nullptr;
        }
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& v : vertices_) {
            const glm::vec3 s = v * worldScale;
            // False puts off the bounds, which are computed once after the loop instead of at each
            // point.
            hull->addPoint(btVector3(s.x, s.y, s.z), false);
        }
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        // a hull's margin lies outside its points; keep it thin
        hull->setMargin(0.005f);
        return hull;
    }
    auto triangles = std::make_unique<btTriangleMesh>();
    // Adding 2 to i, rather than subtracting it from the unsigned size, keeps an empty list from
    // wrapping round. Leftover indices are dropped: with 7, the loop takes 0 and 3 and stops at 6.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const std::uint32_t a = indices_[i];
        const std::uint32_t b = indices_[i + 1];
        const std::uint32_t c = indices_[i + 2];
        if (a >= n || b >= n || c >= n) {
            continue;
        }
        const glm::vec3 pa = vertices_[a] * worldScale;
        const glm::vec3 pb = vertices_[b] * worldScale;
        const glm::vec3 pc = vertices_[c] * worldScale;
        triangles->addTriangle(btVector3(pa.x, pa.y, pa.z), btVector3(pb.x, pb.y, pb.z),
                               btVector3(pc.x, pc.y, pc.z));
    }
    if (triangles->getNumTriangles() == 0) {
        return nullptr;
    }
    return std::make_unique<OwnedTriangleMeshShape>(std::move(triangles));
}

void MeshCollider::AppendShapeKey(std::vector<float>& key) const {
    Resolve();
    key.push_back(static_cast<float>(version_));
    key.push_back(convex ? 1.0f : 0.0f);
}

float MeshCollider::ShapeVolume(const glm::vec3& worldScale) const {
    Resolve();
    if (vertices_.empty()) {
        return 0.0f;
    }
    // This is the volume of the scaled bounding box, not of the mesh. Points from (-1, 0, -2) to
    // (1, 3, 2) at scale (2, 1, 1) span 4 by 3 by 4, giving 48. Taking min and max after scaling
    // keeps the result positive under a negative scale.
    glm::vec3 lo = vertices_[0] * worldScale;
    glm::vec3 hi = lo;
    for (const glm::vec3& v : vertices_) {
        lo = glm::min(lo, v * worldScale);
        hi = glm::max(hi, v * worldScale);
    }
    const glm::vec3 d = hi - lo;
    return d.x * d.y * d.z;
}

}  // namespace engine
