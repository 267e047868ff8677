#pragma once
// Scene-wide physics: gravity and ray casts against the colliders.
//
//   if (auto hit = Physics::Raycast(origin, dir, 100.0f, Layers::GetMask({"StaticBackground"})))
//       target = hit->point;
//
// A ray cast first brings colliders to their Transforms' current poses, so it sees
// what code moved this frame. Without a physics subsystem every ray misses.

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

namespace engine {

class Physics {
public:
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t AllLayers = ~0u;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// Units/s²; (0, −9.81, 0) unless set.
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);

    /// The nearest collider the ray meets within maxDistance on a layer of layerMask.
    /// Triggers are looked through unless hitTriggers is set; so are colliders the ray
    /// starts inside.
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = Infinity,
                                             std::uint32_t layerMask = DefaultRaycastLayers,
                                             bool hitTriggers = false);
    /// Against one named layer only ("StaticBackground").
    static std::optional<RaycastHit> RaycastLayer(const glm::vec3& origin,
                                                  const glm::vec3& direction, float maxDistance,
                                                  std::string_view layerName);
    /// A ray such as a camera casts through a screen point:
    ///   Physics::RaycastLayer(camera->ScreenPointToRay(pointer), 100.0f, "StaticBackground")
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                             std::uint32_t layerMask = DefaultRaycastLayers) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
    }
    static std::optional<RaycastHit> RaycastLayer(const Ray& ray, float maxDistance,
                                                  std::string_view layerName) {
        return RaycastLayer(ray.origin, ray.direction, maxDistance, layerName);
    }

    /// Brings every collider and kinematic body to its Transform's pose now.
    static void SyncTransforms();
};

}  // namespace engine
