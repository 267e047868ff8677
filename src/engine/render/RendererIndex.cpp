/*
 * Groups the enabled renderers into buckets by world z, so that a whole bucket can be culled with
 * one test; what does not fit a bucket stays in a loose list. Adding a renderer, moving its
 * transform or writing its mesh only queues it, and Refresh does the placing, so Refresh has to
 * run before the buckets are tested. Slots and bucket links live in the renderers themselves,
 * which makes leaving a list cheap but means that every removal must repair its neighbours. Bucket
 * boxes grow at once and are tightened later, in Refresh.
 */
#include "engine/render/RendererIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

/// World z a bucket spans; a sphere wider than two of them is visited every frame.
constexpr float kBucketDepth = 16.0f;
constexpr float kLargestBucketedRadius = 2.0f * kBucketDepth;
/// Cells further out than this (a thing flung far away) are not bucketed.
constexpr int kFarthestCell = 1 << 16;
/// The pose watcher's channel for the renderers.
constexpr int kPoseChannel = 1;

// Compares bytes, so a NaN bound equals itself and does not force new work on each call, while 0
// and -0 differ and merely cost a recalculation. T must have no padding.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Fills the gap with the last item, whose own slot the caller must have updated first. Removing A
// from [A, B, C] leaves [C, B], with C at slot 0 and A at -1.
template <class T>
void RemoveAt(std::vector<T*>& list, int& slot) {
    list[static_cast<std::size_t>(slot)] = list.back();
    list.pop_back();
    slot = -1;
}

}  // namespace

RendererIndex::RendererIndex() {
    Transform::SetPoseWatcher(&RendererIndex::TransformMoved, kPoseChannel);
}

// Only queues: a transform written many times before Refresh is still placed once. Several
// renderers can share the transform, hence the chain.
void RendererIndex::TransformMoved(Transform& moved) {
    RendererIndex* index = RenderRegistry::findRenderers();
    if (index == nullptr) {
        return;
    }
    const auto it = index->byTransform_.find(&moved);
    if (it == index->byTransform_.end()) {
        return;
    }
    for (Renderer* r = it->second; r != nullptr; r = r->nextOnTransform_) {
        index->Queue(r);
    }
}

bool RendererIndex::MeshSphere(Renderer& r, glm::vec3& center, float& radius) {
    if (r.kind() != Renderer::Kind::Mesh) {
        return false;
    }
    const Mesh* mesh = static_cast<MeshRenderer&>(r).mesh;
    if (mesh == nullptr || mesh->indexCount() == 0) {
        return false;
    }
    const Transform* t = r.transform();
    Renderer::WorldSphere& sphere = r.sphere_;
    const std::uint64_t stamp = t->worldStamp();
    const glm::vec3 meshCenter = mesh->boundsCenter();
    const float meshRadius = mesh->boundsRadius();
    // The mesh's bounds are compared as well as its address, since the same mesh can be given new
    // data.
    if (sphere.stamp != stamp || sphere.mesh != mesh || !SameBits(sphere.meshCenter, meshCenter) ||
        !SameBits(sphere.meshRadius, meshRadius)) {
        const glm::mat4 m = t->localToWorldMatrix();
        sphere.center = glm::vec3(m * glm::vec4(meshCenter, 1.0f));
        // The longest matrix column is the largest axis scale: a scale of (1, 3, 2) turns a radius
        // of 0.5 into 1.5.
        const float scale = std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                                                glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                                                glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
        sphere.radius = meshRadius * scale;
        sphere.stamp = stamp;
        sphere.mesh = mesh;
        sphere.meshCenter = meshCenter;
        sphere.meshRadius = meshRadius;
    }
    center = sphere.center;
    radius = sphere.radius;
    return true;
}

void RendererIndex::Add(Renderer* r) {
    if (r->registrySlot_ >= 0) {
        return;
    }
    r->registrySlot_ = static_cast<int>(items_.size());
    items_.push_back(r);
    Transform* t = r->transform();
    // Remembered so that Remove looks in the same chain it was added to.
    r->indexedTransform_ = t;
    Renderer*& first = byTransform_[t];
    r->nextOnTransform_ = first;
    first = r;
    t->WatchPose(kPoseChannel);
    // Starts out loose, so it already belongs to one list before Refresh first places it.
    r->bucketed_ = false;
    r->looseSlot_ = static_cast<int>(loose_.size());
    loose_.push_back(r);
    Queue(r);
}

void RendererIndex::Remove(Renderer* r) {
    if (r->registrySlot_ < 0) {
        return;
    }
    // The last renderer takes over the freed slot. If that is r itself, RemoveAt still ends by
    // setting its slot to -1.
    Renderer* last = items_.back();
    last->registrySlot_ = r->registrySlot_;
    RemoveAt(items_, r->registrySlot_);
    Unplace(r);
    // From here on no list may keep the pointer, as the destructor calls this too: a leftover in
    // queued_ or visible_ would be used by Refresh or ResetVisibility.
    if (r->queued_) {
        queued_.erase(std::find(queued_.begin(), queued_.end(), r));
        r->queued_ = false;
    }
    if (r->visible_) {
        visible_.erase(std::find(visible_.begin(), visible_.end(), r));
        r->visible_ = false;
    }
    const auto it = byTransform_.find(r->indexedTransform_);
    if (it != byTransform_.end()) {
        // Walks the links rather than the renderers, so the head of the chain needs no case of its
        // own.
        Renderer** link = &it->second;
        while (*link != r) {
            link = &(*link)->nextOnTransform_;
        }
        *link = r->nextOnTransform_;
        if (it->second == nullptr) {
            byTransform_.erase(it);
        }
    }
    r->nextOnTransform_ = nullptr;
    r->indexedTransform_ = nullptr;
}

void RendererIndex::Queue(Renderer* r) {
    if (!r->queued_) {
        r->queued_ = true;
        queued_.push_back(r);
    }
}

// Buckets cover a gapless run of cells and grow at either end. With firstCell_ 3, asking for cell
// 1 inserts two buckets in front, and cell 3 is then at index 2. Renderers store cell numbers, not
// indices, so they stay right, but references to buckets do not survive a call that grows the
// list.
RendererIndex::Bucket& RendererIndex::BucketAt(int cell) {
    if (buckets_.empty()) {
        firstCell_ = cell;
    }
    if (cell < firstCell_) {
        buckets_.insert(buckets_.begin(), static_cast<std::size_t>(firstCell_ - cell), Bucket{});
        firstCell_ = cell;
    }
    const auto i = static_cast<std::size_t>(cell - firstCell_);
    if (i >= buckets_.size()) {
        buckets_.resize(i + 1);
    }
    return buckets_[i];
}

void RendererIndex::Unplace(Renderer* r) {
    if (r->looseSlot_ >= 0) {
        loose_.back()->looseSlot_ = r->looseSlot_;
        RemoveAt(loose_, r->looseSlot_);
        return;
    }
    if (!r->bucketed_) {
        return;
    }
    Bucket& bucket = buckets_[static_cast<std::size_t>(r->bucketCell_ - firstCell_)];
    (r->bucketPrev_ != nullptr ? r->bucketPrev_->bucketNext_ : bucket.first) = r->bucketNext_;
    if (r->bucketNext_ != nullptr) {
        r->bucketNext_->bucketPrev_ = r->bucketPrev_;
    }
    r->bucketPrev_ = nullptr;
    r->bucketNext_ = nullptr;
    // The box may have been as large as it was because of r; Refresh works it out again.
    bucket.shrink = true;
    r->bucketed_ = false;
}

bool RendererIndex::ReachSphere(Renderer& r, glm::vec3& center, float& radius) {
    if (!MeshSphere(r, center, radius)) {
        return false;
    }
    if (r.deferredPose_ == nullptr) {
        return true;
    }
    // a pose that only turns the renderer about its pivot keeps the sphere within this
    // one, whatever the turn: the parent's linear part, bounded by its Frobenius norm,
    // times the scaled mesh centre's distance from the pivot and the scaled radius
    const Transform* t = r.transform();
    const glm::mat3 parent =
        t->parent() != nullptr ? glm::mat3(t->parent()->localToWorldMatrix()) : glm::mat3(1.0f);
    // The norm is a bound, not the exact stretch: an identity parent gives √3 ≈ 1.73. An unscaled
    // mesh centred 1 from the pivot with radius 0.5 then reaches 1.73 · 1.5 ≈ 2.6.
    const float stretch =
        std::sqrt(glm::dot(parent[0], parent[0]) + glm::dot(parent[1], parent[1]) +
                  glm::dot(parent[2], parent[2]));
    const glm::vec3 scale = t->localScale;
    const Mesh* mesh = static_cast<MeshRenderer&>(r).mesh;
    const float largestScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    center = glm::vec3(t->localToWorldMatrix()[3]);
    radius =
        stretch * (glm::length(scale * mesh->boundsCenter()) + mesh->boundsRadius() * largestScale);
    return true;
}

void RendererIndex::Place(Renderer* r) {
    glm::vec3 center;
    float radius = 0.0f;
    // ReachSphere goes first because it fills in centre and radius. A NaN radius or z fails its
    // comparison, so such a renderer ends up loose.
    const bool fits = ReachSphere(*r, center, radius) && radius <= kLargestBucketedRadius &&
                      std::abs(center.z) < kFarthestCell * kBucketDepth &&
                      std::isfinite(center.x) && std::isfinite(center.y);
    if (!fits) {
        if (r->looseSlot_ < 0) {
            Unplace(r);
            r->looseSlot_ = static_cast<int>(loose_.size());
            loose_.push_back(r);
        }
        return;
    }
    // Floor, not a plain cast, keeps cells equally deep below zero: z = -5 gives cell -1 and z =
    // 40 gives cell 2.
    const int cell = static_cast<int>(std::floor(center.z / kBucketDepth));
    if (!r->bucketed_ || r->bucketCell_ != cell) {
        Unplace(r);
        Bucket& bucket = BucketAt(cell);
        r->bucketed_ = true;
        r->bucketCell_ = cell;
        // Goes in at the head; its bucketPrev_ is already null, because Unplace clears it.
        r->bucketNext_ = bucket.first;
        if (bucket.first != nullptr) {
            bucket.first->bucketPrev_ = r;
        }
        bucket.first = r;
    }
    r->placedCenter_ = center;
    r->placedRadius_ = radius;
    Bucket& bucket = buckets_[static_cast<std::size_t>(cell - firstCell_)];
    // A move within the same cell only widens the box; the old place stays covered until the
    // bucket is next tightened.
    bucket.low = glm::min(bucket.low, center);
    bucket.high = glm::max(bucket.high, center);
    bucket.radius = std::max(bucket.radius, radius);
}

void RendererIndex::Refresh() {
    if (Mesh::dataVersion() != meshDataVersion_) {
        // some mesh has new bounds: every renderer is placed again
        meshDataVersion_ = Mesh::dataVersion();
        for (Renderer* r : items_) {
            Queue(r);
        }
    }
    // a transform read here is watched again: the next write is heard of
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        Renderer* r = queued_[i];
        // Cleared before Place, so that a change heard of meanwhile can queue it again; looping by
        // index copes with the list growing.
        r->queued_ = false;
        Place(r);
    }
    queued_.clear();
    for (Bucket& bucket : buckets_) {
        if (!bucket.shrink) {
            continue;
        }
        bucket.shrink = false;
        // An inside-out box, so the first renderer's centre replaces both corners.
        bucket.low = glm::vec3(std::numeric_limits<float>::infinity());
        bucket.high = glm::vec3(-std::numeric_limits<float>::infinity());
        bucket.radius = 0.0f;
        for (Renderer* r = bucket.first; r != nullptr; r = r->bucketNext_) {
            bucket.low = glm::min(bucket.low, r->placedCenter_);
            bucket.high = glm::max(bucket.high, r->placedCenter_);
            bucket.radius = std::max(bucket.radius, r->placedRadius_);
        }
    }
}

// May keep a bucket that shows nothing, but is meant to reject one only when no sphere in it can
// reach the view; each estimate below therefore rounds outward.
bool RendererIndex::BucketMayBeInView(const CameraView& view, const Bucket& bucket,
                                      const Material::BendRange& bend) {
    // the box of centres in view space: its centre and half extents
    const glm::vec3 mid = (bucket.low + bucket.high) * 0.5f;
    const glm::vec3 half = (bucket.high - bucket.low) * 0.5f;
    const glm::mat3 m(view.view);
    const glm::vec3 c = m * mid + glm::vec3(view.view[3]);
    // Absolute columns give the extents of the turned box along the view axes; a quarter turn
    // about y swaps the x and z extents.
    const glm::vec3 e = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
    const float zLow = c.z - e.z;
    const float zHigh = c.z + e.z;
    // room for the rounding of the per-renderer test, which works in single floats too
    const float centreDepth = std::max(std::abs(zLow), std::abs(zHigh));
    const float slack =
        1.0f + 1e-3f * (centreDepth + bucket.radius + std::abs(c.x) + std::abs(c.y) + e.x + e.y);
    // the curved world moves a point d ahead by (q, y)·(d/100)²: a sphere grows by how
    // much that changes across it, and its centre moves by it in full
    const float growth =
        bend.length * (2.0f * centreDepth * bucket.radius + bucket.radius * bucket.radius) / 1e4f;
    // With a bend length of 10, a depth of 100 and a radius of 2, growth is 10 · (400 + 4) / 10000
    // ≈ 0.4.
    const float reach = bucket.radius + growth + slack;
    if (zHigh + reach < view.nearPlane || zLow - reach > view.farPlane) {
        return false;
    }
    const float k = (centreDepth / 100.0f) * (centreDepth / 100.0f);
    // outside a side plane for every centre of the box moved by every bend of the range
    const auto outside = [&](float centre, float extent, float low, float high, float tanHalf) {
        // Nearer centres bend less, so the range runs from no bend to the full one at the greatest
        // depth, hence the zero.
        const float from = centre - extent + std::min(low * k, 0.0f);
        const float to = centre + extent + std::max(high * k, 0.0f);
        // Distance of the range from the view axis, which tests both sides at once: 3 to 5 gives
        // 3, -5 to -2 gives 2, and -1 to 4 gives 0.
        const float nearest = from > 0.0f ? from : (to < 0.0f ? -to : 0.0f);
        // Turns the sideways gap into the distance from the slanted plane: with tanHalf 1, a
        // nearest of 30 at depth 10 is 20 / 1.41 ≈ 14.1 outside.
        const float norm = std::sqrt(1.0f + tanHalf * tanHalf);
        return (nearest - std::max(zLow * tanHalf, zHigh * tanHalf)) / norm > reach;
    };
    return !outside(c.x, e.x, bend.qLow, bend.qHigh, view.tanHalfX) &&
           !outside(c.y, e.y, bend.yLow, bend.yHigh, view.tanHalfY);
}

// The flag keeps a renderer that several cameras draw from being counted twice.
void RendererIndex::MarkVisible(Renderer* r) {
    if (!r->visible_) {
        r->visible_ = true;
        visible_.push_back(r);
    }
}

void RendererIndex::ResetVisibility() {
    // Touches only what was drawn, however many renderers are enabled.
    for (Renderer* r : visible_) {
        r->visible_ = false;
    }
    visible_.clear();
}

}  // namespace engine
