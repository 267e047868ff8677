/*
 * Turns what a camera sees into an ordered list of draw batches. Build has Collect ask the
 * renderer index for candidates; CollectOne tests each one against the view and files one item per
 * visible sub-mesh or particle system. The opaque and transparent lists are then sorted by
 * different rules, and Emit joins neighbouring equal items into instanced batches. Items refer to
 * matrices_ by index and batches to instances_ by offset, so these arrays are valid only together
 * and until the next Build.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererIndex.h"
#include "engine/render/Shader.h"

namespace engine {

CameraView CameraView::From(const Camera& camera) {
    CameraView v;
    v.camera = &camera;
    // the drawn view: lens effects widen the picture, never the rays of game rules
    v.view = camera.drawnWorldToCameraMatrix();
    v.projection = camera.drawnProjectionMatrix();
    v.position = camera.drawnPosition();
    v.nearPlane = camera.nearClipPlane;
    v.farPlane = camera.farClipPlane;
    // Half-angle tangents give the view's half width and height at depth 1: a 60 degree field of
    // view gives 0.577 up and, at 16:9, 1.026 sideways.
    v.tanHalfY = std::tan(glm::radians(camera.drawnFieldOfView()) * 0.5f);
    v.tanHalfX = v.tanHalfY * camera.aspect();
    v.cullingMask = camera.cullingMask;
    return v;
}

// Works in view space with depth growing along +z. A sphere that merely touches the view counts as
// visible. Without a material the bend is left out.
bool RenderQueue::SphereVisible(const CameraView& view, const glm::vec3& center, float radius,
                                const Material* material) {
    glm::vec3 c = glm::vec3(view.view * glm::vec4(center, 1.0f));
    if (material != nullptr) {
        // the shader moves a vertex at depth z by (q, y)·(z/100)²: move the sphere
        // with its centre and grow it by how much the bend changes across it
        const Material::Params& p = material->params();
        if (p.qOffset != 0.0f || p.yOffset != 0.0f) {
            // At depth 50 the factor is 0.25, so a qOffset of 20 shifts the centre sideways by 5.
            const float k = (c.z / 100.0f) * (c.z / 100.0f);
            c.x += p.qOffset * k;
            c.y += p.yOffset * k;
            const float zMax = std::max(std::abs(c.z - radius), std::abs(c.z + radius));
            radius += std::abs(material->BendAt(zMax) - material->BendAt(c.z));
        }
    }
    if (c.z + radius < view.nearPlane || c.z - radius > view.farPlane) {
        return false;
    }
    // side planes through the eye: distance of the centre outside each
    const auto outside = [&](float lateral, float tanHalf) {
        // The norm turns the sideways excess into a true distance from the slanted plane. With
        // tanHalf 1, a centre 10 aside at depth 4 is 6 / 1.414 = 4.24 outside: a radius of 5 is
        // still visible, a radius of 4 is not. The absolute value covers both opposite planes at
        // once.
        const float norm = std::sqrt(1.0f + tanHalf * tanHalf);
        return (std::abs(lateral) - c.z * tanHalf) / norm > radius;
    };
    return !outside(c.x, view.tanHalfX) && !outside(c.y, view.tanHalfY);
}

// Collect does not call this itself, so the caller decides when the marks CollectOne sets start
// afresh.
void RenderQueue::ResetVisibility() {
    RenderRegistry::renderers().ResetVisibility();
}

// Files one draw. An item without a mesh is a particle system and goes to the transparent list
// whatever its shader says.
void RenderQueue::Add(Renderer* r, Material* m, Mesh* mesh, int subMesh, float distance,
                      std::uint32_t matrix) {
    const Shader* shader = m->shader();
    // Renderer slot in the high half, sub-mesh in the low half: a unique tie-breaker that makes
    // the sorted order independent of the order of collection.
    const std::uint64_t order =
        (static_cast<std::uint64_t>(r->registrySlot_) << 32) | static_cast<std::uint32_t>(subMesh);
    // 4 bits of shader, 24 of material, 24 of mesh, 12 of sub-mesh: equal keys
    // are told apart by the pointers when batches are merged
    const std::uint64_t key = (static_cast<std::uint64_t>(shader->index & 0xF) << 60) |
                              ((m->id() & 0xFFFFFFu) << 36) |
                              (((mesh != nullptr ? mesh->id() : 0) & 0xFFFFFFu) << 12) |
                              (static_cast<std::uint64_t>(subMesh) & 0xFFFu);
    (shader->transparent() || mesh == nullptr ? transparent_ : opaque_)
        .push_back({key, r, shader, m, mesh, subMesh, distance, r->sortingOrder, matrix, order});
}

void RenderQueue::CollectOne(const CameraView& view, Renderer* r) {
    // The mask keeps the shift within 0 to 31; layer 5 tests bit value 32 of the culling mask.
    if (!r->isActiveAndEnabled() ||
        (view.cullingMask & (1 << (r->gameObject()->layer & 31))) == 0) {
        return;
    }
    // Must come before the sphere and the matrix are read below, so that both see the pose just
    // written.
    if (DeferredPose* pose = r->deferredPose()) {
        pose->WriteDeferredPose();  // heard of by the index: placed again next frame
    }
    bool any = false;
    if (r->kind() == Renderer::Kind::Mesh) {
        glm::vec3 center;
        float radius = 0.0f;
        if (!RendererIndex::MeshSphere(*r, center, radius)) {
            return;
        }
        Mesh* mesh = static_cast<MeshRenderer*>(r)->mesh;
        float distance = 0.0f;
        std::uint32_t matrix = UINT32_MAX;
        // Remembers the last material that failed, so a run of sub-meshes sharing it is tested
        // once. All sub-meshes use the same sphere, and only the material's bend can change the
        // answer.
        const Material* culledWith = nullptr;
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            Material* material = r->MaterialFor(s);
            if (material == culledWith || !SphereVisible(view, center, radius, material)) {
                culledWith = material;
                continue;
            }
            // UINT32_MAX means no matrix stored yet. The first visible sub-mesh stores it and the
            // others share its index.
            if (matrix == UINT32_MAX) {
                // only what is drawn needs its matrix and its distance
                matrix = static_cast<std::uint32_t>(matrices_.size());
                matrices_.push_back(r->transform()->localToWorldMatrix());
                distance = glm::length(center - view.position);
            }
            Add(r, material, mesh, s, distance, matrix);
            any = true;
        }
    } else if (r->kind() == Renderer::Kind::Particles) {
        glm::vec3 center;
        float radius = 0.0f;
        if (!r->WorldBounds(center, radius)) {
            return;
        }
        Material* material = r->MaterialFor(0);
        if (SphereVisible(view, center, radius, material)) {
            // The matrix index 0 is only a filler: Emit does not read it for particles.
            Add(r, material, nullptr, 0, glm::length(center - view.position), 0);
            any = true;
        }
    }
    // Marks and counts the renderer once, however many of its sub-meshes were added.
    if (any) {
        RenderRegistry::renderers().MarkVisible(r);
        ++visible_;
    }
}

// The items and matrices_ are cleared together because the items hold indices into it. Refresh has
// to run before the index is queried, so the query sees current placements.
void RenderQueue::Collect(const CameraView& view) {
    opaque_.clear();
    transparent_.clear();
    matrices_.clear();
    // room for every renderer of the scene drawn at once: a turn of the camera grows nothing
    const size_t renderers = RenderRegistry::renderers().items().size();
    opaque_.reserve(renderers);
    transparent_.reserve(renderers);
    visible_ = 0;
    RendererIndex& index = RenderRegistry::renderers();
    index.Refresh();
    index.ForEachInView(view, [&](Renderer* r) { CollectOne(view, r); });
}

// Merges only neighbours, so the sorted order is kept. Equal opaque items were brought together by
// their key; transparent ones merge only where the depth order happens to put them side by side.
void RenderQueue::Emit(const std::vector<Item>& items) {
    const auto sameBatch = [](const Item& a, const Item& b) {
        return a.mesh != nullptr && a.shader == b.shader && a.material == b.material &&
               a.mesh == b.mesh && a.subMesh == b.subMesh;
    };
    for (std::size_t i = 0; i < items.size();) {
        const Item& first = items[i];
        Batch batch;
        batch.shader = first.shader;
        batch.material = first.material;
        if (first.mesh == nullptr) {
            batch.kind = Batch::Kind::Particles;
            batch.particles = static_cast<ParticleSystem*>(first.renderer);
            // Each particle is a quad of two triangles.
            batch.triangles = static_cast<std::uint64_t>(batch.particles->particleCount()) * 2u;
            batches_.push_back(batch);
            ++i;
            continue;
        }
        batch.mesh = first.mesh;
        batch.subMesh = first.subMesh;
        // The instances of a batch lie in one unbroken run from here, which is what lets an offset
        // and a count describe them.
        batch.firstInstance = static_cast<std::uint32_t>(instances_.size());
        std::size_t j = i;
        for (; j < items.size() && sameBatch(first, items[j]); ++j) {
            const glm::mat4& m = matrices_[items[j].matrix];
            // Normals need the inverse transpose to stay perpendicular under uneven scale: a scale
            // of 2 along x becomes 0.5 here. The columns are padded to vec4.
            const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
            instances_.push_back(
                {m, {glm::vec4(n[0], 0.0f), glm::vec4(n[1], 0.0f), glm::vec4(n[2], 0.0f)}});
        }
        batch.instanceCount = static_cast<std::uint32_t>(j - i);
        const Mesh::SubMesh& sub = first.mesh->subMeshes()[static_cast<std::size_t>(first.subMesh)];
        // 36 indices are 12 triangles; five instances make 60.
        batch.triangles = static_cast<std::uint64_t>(sub.indexCount / 3) * batch.instanceCount;
        batches_.push_back(batch);
        i = j;
    }
}

void RenderQueue::Build(const CameraView& view) {
    Collect(view);
    batches_.clear();
    instances_.clear();
    // Sorting by key puts equal state side by side for Emit; depth plays no part here.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    // sortingOrder comes first, then far before near, so that nearer surfaces blend over those
    // behind them. std::sort does not keep equal items in place, so order settles ties the same
    // way each time.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
        return a.order < b.order;
    });
    // Opaque goes first, so its batches come before the transparent ones that blend over them.
    Emit(opaque_);
    Emit(transparent_);
}

}  // namespace engine
