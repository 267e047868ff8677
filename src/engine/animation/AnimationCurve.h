#pragma once
// A float that changes over time, given by keys. Between two keys it moves in a
// straight line (Linear), holds the first key's value until the next key (Step),
// or follows a cubic Hermite curve through the keys' slopes (Hermite). Before the
// first key and after the last it holds their values.
//
// A Hermite key without slopes gets automatic ones: the slope between its
// neighbours, and flat at the first and last key (so a two-key curve eases in and out).

#include <limits>
#include <vector>

namespace engine {

class AnimationCurve {
public:
    enum class Interpolation { Linear, Step, Hermite };
    /// Marks a slope to be chosen automatically.
    static constexpr float kAutoTangent = std::numeric_limits<float>::quiet_NaN();

    struct Key {
        float time;
        float value;
        /// Slopes in value per second arriving at and leaving the key (Hermite only).
        float inTangent = kAutoTangent;
        float outTangent = kAutoTangent;
    };

    AnimationCurve() = default;
    /// Keys in any order; for equal times the later one wins.
    AnimationCurve(std::vector<Key> keys, Interpolation interpolation);

    float Evaluate(float time) const;
    Interpolation interpolation() const { return interpolation_; }
    const std::vector<Key>& keys() const { return keys_; }
    /// Time of the last key, or 0.
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Key> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace engine
