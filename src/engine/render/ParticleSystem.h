#pragma once
// CPU-simulated particles drawn as camera-facing quads, one draw call per
// system: bursts and a rate over time, lifetime, start speed, size and colour,
// gravity, size and colour over life, world or local simulation, a texture
// (the material's _MainTex) or a soft dot. Cheap enough for rain and snow.
//
//   {"class": "ParticleSystem", "rateOverTime": 400, "startLifetime": 1.2,
//    "startSpeed": [18, 22], "startSize": 0.05, "shape": "Box", "boxSize": [30, 1, 40],
//    "simulationSpace": "World", "renderMode": "Stretched", "lengthScale": 1,
//    "velocityScale": 0.04, "startColor": [0.8, 0.85, 1, 0.5], "prewarm": true,
//    "materials": ["Materials/Fx/Rain"]}
//
// Ranges ("startSpeed") take a number or [min, max]. Emission shapes point
// along the object's +z: Cone (angle, radius), Box (boxSize), Sphere and
// Hemisphere (radius, outward), Point. Without a material it draws additive
// soft dots. It runs in game time unless useUnscaledTime.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
    VONDREL_CLASS(ParticleSystem)
public:
    enum class SimulationSpace { Local, World };
    enum class Shape { Point, Sphere, Hemisphere, Cone, Box };
    enum class RenderMode { Billboard, Stretched };

    struct Range {
        float min = 1.0f;
        float max = 1.0f;
    };
    struct Burst {
        /// Seconds into each cycle.
        float time = 0.0f;
        int count = 10;
        static void ReflectStruct(StructBuilder<Burst>& s) {
            s.Field("time", &Burst::time);
            s.Field("count", &Burst::count);
        }
    };
    struct Particle {
        glm::vec3 position{0.0f};  // in simulation space
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    ParticleSystem();

    // --- main ---
    /// Seconds of one cycle.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    /// On Play, run one whole cycle at once so the effect starts full (weather).
    bool prewarm = false;
    Range startLifetime{5.0f, 5.0f};
    Range startSpeed{5.0f, 5.0f};
    Range startSize{1.0f, 1.0f};
    Color startColor = Color::White();
    /// Multiples of 9.81 units/s² pulling toward world −y.
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    // --- emission ---
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    // --- shape ---
    Shape shape = Shape::Cone;
    float radius = 1.0f;
    /// Cone half-angle in degrees.
    float angle = 25.0f;
    glm::vec3 boxSize{1.0f};
    // --- over lifetime ---
    /// Size multiplier at birth and at death, lerped.
    glm::vec2 sizeOverLifetime{1.0f, 1.0f};
    /// Colour multiplier reached at death (alpha 0 fades them out).
    Color endColor = Color::White();
    // --- rendering ---
    RenderMode renderMode = RenderMode::Billboard;
    /// Stretched quads: length = size × lengthScale + speed × velocityScale.
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;

    void Play();
    /// Stops emitting; with clear the living particles go too.
    void Stop(bool clear = false);
    void Clear();
    /// Emits count particles at once.
    void Emit(int count);
    /// From Play until Stop (or the end of a cycle that does not loop and its last particle).
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Playing or has living particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Simulation space to world: identity in world space.
    glm::mat4 simulationToWorld() const;

    /// Advances by dt seconds (Update calls it with the frame's time).
    void Simulate(float dt);

    bool WorldBounds(glm::vec3& center, float& radius) const override;
    void Awake() override;
    void Update() override;

protected:
    Material* DefaultMaterial() const override;

private:
    float Random01();
    float Pick(const Range& r);
    void EmitOne(const glm::mat4& toSimulation);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    std::vector<bool> burstDone_;
    std::uint64_t rng_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    float maxSize_ = 0.0f;
};

}  // namespace engine
