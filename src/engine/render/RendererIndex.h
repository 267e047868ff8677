#pragma once
// The enabled renderers, and where they are. The list keeps the order they were
// enabled in (a removal moves the last one into the gap), which breaks ties when a
// camera's queue sorts. The stage runs along z, so mesh renderers sit in buckets of
// world z with the box their bounding spheres' centres span: a camera visits only
// the buckets that can meet its frustum. A renderer is looked at again only when
// its world pose, its mesh or some mesh's data changed; particle systems, meshless
// and very large renderers are visited by every camera.

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

namespace engine {

class Transform;

class RendererIndex {
public:
    RendererIndex();
    RendererIndex(const RendererIndex&) = delete;
    RendererIndex& operator=(const RendererIndex&) = delete;

    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    const std::vector<Renderer*>& items() const { return items_; }
    /// Its bounds may have changed: placed again at the next Refresh.
    void Queue(Renderer* renderer);

    /// Places what moved or changed since the last call.
    void Refresh();
    /// Every renderer that may be in the view: those outside the buckets and those
    /// of every bucket that can meet the frustum. The rest are out of it for sure.
    template <class Visit>
    void ForEachInView(const CameraView& view, Visit&& visit) {
        for (Renderer* r : loose_) {
            visit(r);
        }
        const Material::BendRange bend = Material::bendRange();
        for (const Bucket& bucket : buckets_) {
            if (bucket.first != nullptr && BucketMayBeInView(view, bucket, bend)) {
                for (Renderer* r = bucket.first; r != nullptr; r = r->bucketNext_) {
                    visit(r);
                }
            }
        }
    }

    /// Drawn by some camera this frame; the renderer's flag is set once.
    void MarkVisible(Renderer* renderer);
    /// Before the cameras of a frame: nothing is drawn yet.
    void ResetVisibility();
    int visibleCount() const { return static_cast<int>(visible_.size()); }

    /// A mesh renderer's world bounding sphere, kept while its transform, mesh and the
    /// mesh's bounds stay as they were; false when it has no mesh to draw.
    static bool MeshSphere(Renderer& renderer, glm::vec3& center, float& radius);
    /// The sphere it is bucketed by: its mesh sphere, or where a deferred pose can turn it.
    static bool ReachSphere(Renderer& renderer, glm::vec3& center, float& radius);

private:
    /// Its members are linked through the renderers, so moving between buckets
    /// never allocates.
    struct Bucket {
        Renderer* first = nullptr;
        glm::vec3 low{std::numeric_limits<float>::infinity()};
        glm::vec3 high{-std::numeric_limits<float>::infinity()};
        float radius = 0.0f;  // the largest member's
        bool shrink = false;  // a member left: the box is worked out again
    };
    static bool BucketMayBeInView(const CameraView& view, const Bucket& bucket,
                                  const Material::BendRange& bend);
    static void TransformMoved(Transform& moved);

    void Place(Renderer* r);
    void Unplace(Renderer* r);
    Bucket& BucketAt(int cell);

    std::vector<Renderer*> items_;
    std::vector<Renderer*> loose_;
    std::vector<Bucket> buckets_;  // buckets_[i] covers cell firstCell_ + i
    int firstCell_ = 0;
    std::vector<Renderer*> queued_;
    std::vector<Renderer*> visible_;
    std::unordered_map<const Transform*, Renderer*> byTransform_;
    std::uint64_t meshDataVersion_ = 0;
};

}  // namespace engine
