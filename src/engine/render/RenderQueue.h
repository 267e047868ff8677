#pragma once
// What one camera draws this frame, worked out without any GL so the GL and
// the null renderer agree on it: the enabled renderers in the camera's layers
// that survive culling (bounding spheres against the view frustum, moved by
// the curved-world bend of their materials), sorted and merged into batches.
// Opaque things sort by shader, material and mesh, and every run of the same
// mesh with the same material is one instanced draw. Transparent things and
// particle systems follow, back to front.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class Camera;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class Shader;

/// A camera's matrices and frustum for one frame.
struct CameraView {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    float tanHalfX = 1.0f;
    float tanHalfY = 1.0f;
    int cullingMask = -1;

    static CameraView From(const Camera& camera);
};

class RenderQueue {
public:
    /// One mesh instance: its world matrix and the matrix for its normals.
    struct Instance {
        glm::mat4 model;
        glm::vec4 normal[3];  // columns of the inverse transpose, w unused
    };
    struct Batch {
        enum class Kind { Mesh, Particles };
        Kind kind = Kind::Mesh;
        const Shader* shader = nullptr;
        Material* material = nullptr;
        Mesh* mesh = nullptr;
        int subMesh = 0;
        /// Mesh batches: instances()[firstInstance, firstInstance + instanceCount).
        std::uint32_t firstInstance = 0;
        std::uint32_t instanceCount = 0;
        ParticleSystem* particles = nullptr;
        /// Triangles this draw call draws.
        std::uint64_t triangles = 0;
    };

    /// Collects, culls, sorts and batches everything the camera sees.
    void Build(const CameraView& view);
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Instance>& instances() const { return instances_; }
    int visibleRenderers() const { return visible_; }

    /// Marks every renderer not drawn, before the cameras of a frame.
    static void ResetVisibility();
    /// Whether a world-space sphere is in the view, with material's bend applied.
    static bool SphereVisible(const CameraView& view, const glm::vec3& center, float radius,
                              const Material* material);

private:
    struct Item {
        /// Opaque: shader, material, mesh and sub-mesh packed for one comparison.
        std::uint64_t key;
        Renderer* renderer;
        const Shader* shader;
        Material* material;
        Mesh* mesh;
        int subMesh;
        float distance;
        int sortingOrder;
        std::uint32_t matrix;  // index into matrices_
        /// The renderer's place among the enabled ones, then the sub-mesh: a stable
        /// tie-break, whatever order the index hands renderers out in.
        std::uint64_t order;
    };

    void Collect(const CameraView& view);
    void CollectOne(const CameraView& view, Renderer* r);
    void Add(Renderer* r, Material* m, Mesh* mesh, int subMesh, float distance,
             std::uint32_t matrix);
    void Emit(const std::vector<Item>& items);

    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<glm::mat4> matrices_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_;
    int visible_ = 0;
};

}  // namespace engine
