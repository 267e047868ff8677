#pragma once
// Blends clips into one pose of an object and its children, then writes it.
// Animation and Animator each own one. Per frame:
//
//   pose.Begin();
//   pose.Add(root, clipA, timeA, 0.3f); pose.Add(root, clipB, timeB, 0.7f);
//   pose.EndLayer(1.0f);        // more layers may follow, each blended over the last
//   pose.Apply();
//
// Within a layer the values are averaged by weight; a layer whose weights sum
// below 1, or whose layer weight is below 1, blends toward what was there before:
// the lower layers, or the object's own value from before any clip touched it.
// Rotation curves are Euler degrees, blended per angle (keep poses that blend
// within 180° of each other); an angle no curve names keeps the object's current
// value, so code may turn the other axes. Channels no clip animates are never touched.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class Transform;

class AnimationPose {
public:
    void Begin();
    /// Samples the clip at a time within it (already wrapped) with this weight.
    void Add(Transform* root, const AnimationClip& clip, float clipTime, float weight);
    /// Folds the clips added since the last call over the layers below.
    void EndLayer(float layerWeight);
    /// Writes every channel some layer animated this frame.
    void Apply();
    /// Looks again for targets that were missing or have been destroyed (objects came or
    /// went under the root); play calls this.
    void Rebind(Transform* root);
    /// Makes room for the clip's slots and binding, so that its first Add allocates
    /// nothing; the targets and their own values are still read at that Add.
    void Prepare(const AnimationClip& clip);

private:
    struct Slot {
        std::string path;
        Transform* target = nullptr;
        std::uint64_t targetId = 0;
        AnimationClip::Channel channel;
        std::string property;
        float sum = 0.0f;     // this layer: weighted values
        float weight = 0.0f;  // this layer: their weights
        float value = 0.0f;   // the blended value so far
        bool has = false;
        float rest = 0.0f;  // the target's own value before any clip wrote it
        /// World::freedVersion() when the target was last found alive.
        std::uint64_t aliveAt = kUnconfirmed;
    };
    static constexpr std::uint64_t kUnconfirmed = ~std::uint64_t{0};
    /// A key Prepare made room for whose slot no Add has made yet.
    static constexpr int kNoSlotYet = -1;
    int SlotFor(Transform* root, const AnimationClip::Curve& curve);
    float CurrentValue(const Slot& slot) const;
    bool Alive(Slot& slot) const;

    void Bind(Slot& slot, Transform* root);

    std::vector<Slot> slots_;
    /// The Euler angles Apply writes to one target, and which of them clips named.
    struct EulerWrite {
        Transform* target;
        glm::vec3 angles;
        int written;  // bit per axis
    };
    std::vector<EulerWrite> euler_;  // scratch for Apply
    std::unordered_map<std::string, int> slotByKey_;
    /// Each clip's slot per curve; a few clips per pose, so a list beats a hash.
    std::vector<std::pair<const AnimationClip*, std::vector<int>>> bindings_;
};

}  // namespace engine
