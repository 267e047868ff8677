#pragma once
// Position, rotation and scale of a GameObject and its place in the hierarchy.
// World axes: +x right, +y up, +z forward (the track runs along +z). Euler
// angles are degrees applied z, then x, then y: (−30, 0, 0) lifts the nose,
// (0, −45, 0) yaws to the left.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/TrackedLocal.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    TrackedLocal<glm::vec3, Transform> localPosition{this, glm::vec3(0.0f)};
    TrackedLocal<glm::quat, Transform> localRotation{this, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    TrackedLocal<glm::vec3, Transform> localScale{this, glm::vec3(1.0f)};

    GameObject* gameObject() const { return gameObject_; }
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// Finds a descendant by a child path such as "Bip001/Bip001 Pelvis"; nullptr if none.
    Transform* Find(std::string_view path) const;
    /// "Root/Child/Leaf" from the top of the hierarchy.
    std::string path() const;
    bool IsChildOf(const Transform* ancestor) const;

    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    /// Changes whenever localToWorldMatrix() would change: a stamp of the local
    /// poses and parents all the way to the root, unique across transforms.
    std::uint64_t worldStamp() const;
    /// Changes whenever any transform of the process is re-parented.
    static std::uint64_t hierarchyVersion();
    /// Told when a watched transform's world pose may have changed since it was last
    /// read (a local pose here or above written, or a parent changed); one for the process
    /// per channel (physics listens on the first, the renderers' index on the second).
    using PoseWatcher = void (*)(Transform& moved);
    static constexpr int kPoseChannels = 2;
    static void SetPoseWatcher(PoseWatcher watcher, int channel = 0);
    /// From now on the channel's pose watcher hears of this transform.
    void WatchPose(int channel = 0) { poseWatched_ |= static_cast<std::uint8_t>(1u << channel); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(const glm::vec3& degrees);

    /// Euler degrees (z, then x, then y) to a rotation and back.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);
    /// Only the angles whose bits (x 1, y 2, z 4) are in axes, the same as above; the
    /// others are 0.
    static glm::vec3 QuatToEuler(const glm::quat& rotation, int axes);

private:
    friend class GameObject;
    friend class World;
    template <class, class>
    friend class TrackedLocal;
    void DetachChild(Transform* child);
    /// Marks this transform and everything below it for a look at the world matrix.
    void LocalPoseChanged();
    /// The world matrix, recomputed only when a local pose on the way to the
    /// root (or a parent) differs from the one it was computed from.
    const glm::mat4& CachedWorld() const;

    /// What the cached world matrix was computed from, and the matrix.
    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;  // 0 until computed
        glm::mat4 matrix{1.0f};
        std::uint64_t inverseStamp = 0;
        glm::mat4 inverse{1.0f};
    };

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldCache world_;
    /// A local pose here or above was written (or a parent changed) since the
    /// world matrix was last looked at; whenever set, it is set on every child too.
    mutable bool poseWritten_ = true;
    std::uint8_t poseWatched_ = 0;  // a bit per channel
};

}  // namespace engine
