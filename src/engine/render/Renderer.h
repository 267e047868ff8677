#pragma once
// What every drawn thing has: shared materials and an enabled flag. Mesh
// renderers and particle systems are renderers, so code that tints or bends
// "every renderer under an object" reaches both.
//
// sharedMaterials are the materials themselves: setting a property on one
// changes every renderer that uses it. material() gives this renderer its own
// copy of the first one (made on the first call and kept), for a change that
// must stay local.

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class Material;

/// What writes a renderer's pose only when the pose is needed (an animation that
/// nothing but its renderers looks at): the index asks before a camera culls it.
class DeferredPose {
public:
    /// Writes the pose now if one is waiting; the same pose writing it every frame gives.
    virtual void WriteDeferredPose() = 0;

protected:
    ~DeferredPose() = default;
};

class Renderer : public Component {
    VONDREL_CLASS(Renderer)
public:
    /// What the render queue does with it.
    enum class Kind { Mesh, Particles, Other };

    Renderer();
    ~Renderer() override;

    /// Template field "materials": resource paths of .mat files.
    std::vector<Material*> sharedMaterials;
    /// Draw order among transparent things at the same distance (higher draws later).
    int sortingOrder = 0;

    /// The first shared material, or nullptr.
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    /// This renderer's own copy of its first material.
    Material* material();
    /// Own copies of every material.
    std::vector<Material*> materials();
    /// The material that draws sub-mesh i: the last one repeats, none gives the default.
    Material* MaterialFor(int subMesh) const;

    /// World-space bounding sphere; false when there is nothing to draw.
    virtual bool WorldBounds(glm::vec3& center, float& radius) const = 0;
    Kind kind() const { return kind_; }
    /// Whether some camera drew it last frame.
    bool isVisible() const { return visible_; }
    /// Its pose is written only when needed; it may only turn about its own pivot.
    void SetDeferredPose(DeferredPose* source);
    DeferredPose* deferredPose() const { return deferredPose_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Renderer(Kind kind);
    /// The material renderers without one draw with.
    virtual Material* DefaultMaterial() const;

protected:
    /// A field that moves the renderer's bounds was written (its mesh).
    void FieldWritten();

private:
    friend class RenderQueue;
    friend class RendererIndex;
    Material* MakeInstance(std::size_t index);

    /// A mesh's bounding sphere in the world, kept while the Transform's world
    /// stamp and the mesh's own bounds stay what it was worked out from.
    struct WorldSphere {
        std::uint64_t stamp = 0;
        const void* mesh = nullptr;
        glm::vec3 meshCenter{0.0f};
        float meshRadius = 0.0f;
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };

    std::vector<std::unique_ptr<Material>> instances_;
    Kind kind_ = Kind::Other;
    bool visible_ = false;
    WorldSphere sphere_;
    DeferredPose* deferredPose_ = nullptr;

    /// Where the renderers' index keeps it (RendererIndex): its place among the
    /// enabled renderers, its bucket and neighbours there (or its place among the
    /// unbucketed ones), whether it waits for a look, the transform it was listed
    /// under and the next renderer listed there.
    int registrySlot_ = -1;
    glm::vec3 placedCenter_{0.0f};  // the sphere it was bucketed by
    float placedRadius_ = 0.0f;
    int bucketCell_ = 0;
    bool bucketed_ = false;
    Renderer* bucketPrev_ = nullptr;
    Renderer* bucketNext_ = nullptr;
    int looseSlot_ = -1;
    bool queued_ = false;
    const Transform* indexedTransform_ = nullptr;
    Renderer* nextOnTransform_ = nullptr;
};

}  // namespace engine
