/*
 * Blends weighted clip samples into one value per animated channel and writes the results to the
 * transforms. Clips that animate the same path and property share a slot, so Add only accumulates
 * there, and EndLayer turns the totals into an average laid over the value so far. Apply writes
 * what the layers left behind, and Begin clears that for the next frame. Slots and bindings
 * outlast the frame, so paths are resolved once and again only through Rebind. Before a stored
 * target is used, its liveness is checked.
 */
#include "engine/animation/AnimationPose.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using Channel = AnimationClip::Channel;

bool IsRotation(Channel c) {
    return c == Channel::RotationX || c == Channel::RotationY || c == Channel::RotationZ;
}

}  // namespace

// Leaves value and rest alone: with has false, the first layer of the frame blends from rest, not
// from last frame's result.
void AnimationPose::Begin() {
    for (Slot& s : slots_) {
        s.sum = 0.0f;
        s.weight = 0.0f;
        s.has = false;
    }
}

void AnimationPose::Bind(Slot& slot, Transform* root) {
    slot.target = slot.path.empty() ? root : root->Find(slot.path);
    slot.targetId = slot.target != nullptr ? slot.target->gameObject()->id() : 0;
    // No freed count has been confirmed for this target yet, so the next Alive call checks its id.
    slot.aliveAt = kUnconfirmed;
}

int AnimationPose::SlotFor(Transform* root, const AnimationClip::Curve& curve) {
    const std::string key = curve.path + '\n' + curve.property;
    const auto it = slotByKey_.find(key);
    if (it != slotByKey_.end() && it->second != kNoSlotYet) {
        return it->second;
    }
    Slot slot;
    slot.path = curve.path;
    Bind(slot, root);
    slot.channel = curve.channel;
    slot.property = curve.property;
    // Read at the slot's creation, before this pose has written the channel; later blends fall
    // back to it.
    slot.rest = slot.target != nullptr ? CurrentValue(slot) : 0.0f;
    slots_.push_back(slot);
    const int index = static_cast<int>(slots_.size()) - 1;
    if (it != slotByKey_.end()) {
        it->second = index;
    } else {
        slotByKey_.emplace(key, index);
    }
    return index;
}

void AnimationPose::Prepare(const AnimationClip& clip) {
    if (std::any_of(bindings_.begin(), bindings_.end(),
                    [&clip](const auto& entry) { return entry.first == &clip; })) {
        return;
    }
    // The binding stays empty on purpose: its size then differs from the curve count, which makes
    // the first Add resolve the slots.
    bindings_.emplace_back(&clip, std::vector<int>{});
    bindings_.back().second.reserve(clip.curves.size());
    for (const auto& curve : clip.curves) {
        slotByKey_.try_emplace(curve.path + '\n' + curve.property, kNoSlotYet);
    }
    // every slot, made or still to come, has its key; Apply gathers at most one
    // rotation per slot
    slots_.reserve(slotByKey_.size());
    euler_.reserve(slotByKey_.size());
}

void AnimationPose::Add(Transform* root, const AnimationClip& clip, float clipTime, float weight) {
    if (weight <= 0.0f) {
        return;
    }
    auto found = std::find_if(bindings_.begin(), bindings_.end(),
                              [&clip](const auto& entry) { return entry.first == &clip; });
    if (found == bindings_.end()) {
        bindings_.emplace_back(&clip, std::vector<int>{});
        found = bindings_.end() - 1;
    }
    std::vector<int>& binding = found->second;
    if (binding.size() != clip.curves.size()) {
        binding.clear();
        for (const auto& curve : clip.curves) {
            // Indices rather than pointers, since slots_ may reallocate as it grows; entry i
            // belongs to curve i.
            binding.push_back(SlotFor(root, curve));
        }
    }
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        Slot& s = slots_[static_cast<size_t>(binding[i])];
        s.sum += weight * clip.curves[i].curve.Evaluate(clipTime);
        s.weight += weight;
    }
}

bool AnimationPose::Alive(Slot& s) const {
    if (s.target == nullptr) {
        return false;
    }
    // a child may have been destroyed since the slot was bound; it is looked up
    // again only once some object of the process has been freed
    if (const std::uint64_t freed = World::freedVersion(); s.aliveAt != freed) {
        // The id is tested before target is dereferenced, because the pointer may dangle once its
        // object has been freed.
        if (!GameObject::IsAlive(s.targetId)) {
            return false;
        }
        s.aliveAt = freed;
    }
    return !s.target->gameObject()->isDestroyed();
}

// Relies on the Channel order, three axes each of position, rotation and scale: RotationY is 4,
// less RotationX at 3, giving axis 1.
float AnimationPose::CurrentValue(const Slot& s) const {
    const int c = static_cast<int>(s.channel);
    if (c <= static_cast<int>(Channel::PositionZ)) {
        return s.target->localPosition[c];
    }
    if (IsRotation(s.channel)) {
        return s.target->localEulerAngles()[c - static_cast<int>(Channel::RotationX)];
    }
    if (c <= static_cast<int>(Channel::ScaleZ)) {
        return s.target->localScale[c - static_cast<int>(Channel::ScaleX)];
    }
    return 0.0f;  // a handled property cannot be read back
}

void AnimationPose::EndLayer(float layerWeight) {
    for (Slot& s : slots_) {
        if (s.weight <= 0.0f || !Alive(s)) {
            // Totals are dropped here too, or they would leak into the next layer.
            s.sum = 0.0f;
            s.weight = 0.0f;
            continue;
        }
        const float layerValue = s.sum / s.weight;
        // Weights above 1 in total still only average. A lone clip with value 8 at weight 0.25
        // over a rest of 4 gives 4 + 4 * 0.25 = 5.
        const float amount = std::min(layerWeight, 1.0f) * std::min(s.weight, 1.0f);
        float below = s.has ? s.value : s.rest;
        if (IsRotation(s.channel)) {
            // turn the short way: 330 read back from the object is −30 to a clip
            below = layerValue + std::remainder(below - layerValue, 360.0f);
        }
        s.value = below + (layerValue - below) * amount;
        s.has = true;
        s.sum = 0.0f;
        s.weight = 0.0f;
    }
}

void AnimationPose::Apply() {
    // rotations of one target are gathered so its three angles are set together
    euler_.clear();
    for (Slot& s : slots_) {
        if (!s.has || !Alive(s)) {
            continue;
        }
        const int c = static_cast<int>(s.channel);
        if (c <= static_cast<int>(Channel::PositionZ)) {
            s.target->localPosition.Set(c, s.value);
        } else if (IsRotation(s.channel)) {
            auto it = std::find_if(euler_.begin(), euler_.end(),
                                   [&](const EulerWrite& e) { return e.target == s.target; });
            if (it == euler_.end()) {
                euler_.push_back({s.target, glm::vec3(0.0f), 0});
                it = euler_.end() - 1;
            }
            const int axis = c - static_cast<int>(Channel::RotationX);
            it->angles[axis] = s.value;
            it->written |= 1 << axis;
        } else if (c <= static_cast<int>(Channel::ScaleZ)) {
            s.target->localScale.Set(c - static_cast<int>(Channel::ScaleX), s.value);
        } else {
            AnimatedProperties::Apply(*s.target->gameObject(), s.property, s.value);
        }
    }
    for (EulerWrite& e : euler_) {
        // an angle no clip names keeps the object's own; when all three are named
        // the rotation is not read back at all
        if (e.written != 0b111) {
            // If only Y was written (0b010), the mask is 0b101 and X and Z are filled from the
            // object.
            const glm::vec3 own =
                Transform::QuatToEuler(e.target->localRotation, ~e.written & 0b111);
            for (int axis = 0; axis < 3; ++axis) {
                if ((e.written & (1 << axis)) == 0) {
                    e.angles[axis] = own[axis];
                }
            }
        }
        e.target->SetLocalEulerAngles(e.angles);
    }
}

// Live slots keep their rest, since their transform may already hold a value this pose wrote; only
// newly bound ones read it afresh.
void AnimationPose::Rebind(Transform* root) {
    for (Slot& s : slots_) {
        if (!Alive(s)) {
            Bind(s, root);
            s.rest = s.target != nullptr ? CurrentValue(s) : 0.0f;
        }
    }
}

}  // namespace engine
