/*
 * Prepares a list of keys once, in the constructor, so that sampling stays cheap. The constructor
 * sorts the keys, merges equal times and replaces unset slopes with numbers. Evaluate relies on
 * the strictly increasing times this leaves: it finds the segment by binary search and applies one
 * formula to its two keys.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys, Interpolation interpolation)
    : interpolation_(interpolation) {
    // The sort must be stable: keys with equal times keep their given order, so the overwrite
    // below leaves the last one given.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    for (const Key& k : keys) {
        if (!keys_.empty() && keys_.back().time == k.time) {
            keys_.back() = k;
        } else {
            keys_.push_back(k);
        }
    }
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        Key& k = keys_[i];
        float slope = 0.0f;
        if (i > 0 && i + 1 < n) {
            // Keys at times 0, 1 and 3 with values 0, 5 and 6 give the middle one (6 - 0) / (3 -
            // 0) = 2. Merging equal times keeps the divisor above zero.
            slope =
                (keys_[i + 1].value - keys_[i - 1].value) / (keys_[i + 1].time - keys_[i - 1].time);
        }
        if (std::isnan(k.inTangent)) {
            k.inTangent = slope;
        }
        if (std::isnan(k.outTangent)) {
            k.outTangent = slope;
        }
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // the first key after time; the segment is [next − 1, next)
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    switch (interpolation_) {
        case Interpolation::Step:
            return a.value;
        case Interpolation::Linear:
            return a.value + (b.value - a.value) * s;
        case Interpolation::Hermite: {
            const float s2 = s * s;
            const float s3 = s2 * s;
            // Slopes are per second, so span scales them to the segment. Values 0 and 10 with flat
            // slopes give 1.5625 at s = 0.25.
            return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
                   (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
        }
    }
    return a.value;
}

}  // namespace engine
