/*
 * Draws its numbers from one 64-bit Mersenne Twister held by the runtime, so the same seed and the
 * same order of calls give the same results.
 */
#include "engine/core/Random.h"

#include <glm/geometric.hpp>
#include <random>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// each run starts from its own seed (--seed, 0 by default)
struct RandomSource {
    static constexpr int kRuntimeRank = 20;
    static constexpr const char* kRuntimeName = "random";
    std::mt19937_64 engine{0};
};

std::mt19937_64& Engine() {
    return Runtime::Part<RandomSource>().engine;
}

// our own mapping instead of std::uniform_*_distribution, whose results differ
// between standard libraries
double Unit() {
    // The top 53 bits times 2^-53 give a double in [0, 1); the largest ones round up to 1 as a
    // float.
    return static_cast<double>(Engine()() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, as the span can exceed an int; Range(-2, 3) has span 5, so a draw of 13 gives
    // 1.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Engine()() % span));
}

float Random::Range(float min, float max) {
    return static_cast<float>(min + (static_cast<double>(max) - min) * Unit());
}

float Random::value() {
    return static_cast<float>(Unit());
}

glm::vec3 Random::insideUnitSphere() {
    // Points of the cube outside the sphere are drawn again, so the number of draws per call
    // varies.
    while (true) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

}  // namespace engine
