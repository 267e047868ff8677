#pragma once
// The game's one random source, seeded by --seed so headless runs repeat.

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [min, max].
    static float Range(float min, float max);
    /// Uniform float in [0, 1].
    static float value();
    /// A uniform point inside the unit sphere.
    static glm::vec3 insideUnitSphere();
};

}  // namespace engine
