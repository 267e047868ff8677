#pragma once
// A transform's world position, rotation and scale, found in one walk up the
// hierarchy (Transform's own getters each walk it again). Scale is kept per
// axis and does not model skew, as lossyScale.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

namespace engine {

struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static WorldPose Of(const Transform* t) {
        if (t->parent() == nullptr) {
            return {t->localPosition, t->localRotation, t->localScale};
        }
        const WorldPose p = Of(t->parent());
        return {p.position + p.rotation * (p.scale * t->localPosition),
                glm::normalize(p.rotation * t->localRotation), p.scale * t->localScale};
    }

    /// A point given in this pose's unscaled frame (position and rotation only).
    glm::vec3 Apply(const glm::vec3& local) const { return position + rotation * local; }
};

}  // namespace engine
