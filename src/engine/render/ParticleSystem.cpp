/*
 * Runs a particle effect on the CPU. Play starts the cycle clock, and each Update hands the
 * frame's time to Simulate, which ages and moves the living particles, emits new ones by rate and
 * bursts, then measures the bounds that WorldBounds later turns into a culling sphere. Positions
 * and velocities stay in simulation space, so simulationToWorld has to be applied before they mean
 * anything in the world. Two flags steer it: emitting_ lets new particles out, while playing_
 * lasts until a cycle that does not loop has lost its last particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EnumField.h"
#include "engine/render/Material.h"

VONDREL_ENUM_FIELD(engine::ParticleSystem::SimulationSpace, {"Local", "World"})
VONDREL_ENUM_FIELD(engine::ParticleSystem::Shape, {"Point", "Sphere", "Hemisphere", "Cone", "Box"})
VONDREL_ENUM_FIELD(engine::ParticleSystem::RenderMode, {"Billboard", "Stretched"})

namespace engine {

// Keeps the short form on a round trip: 5 is read as min = max = 5 and written back as 5, while
// [18, 22] stays a pair.
template <>
struct FieldCodec<ParticleSystem::Range> {
    static void Read(const nlohmann::json& j, ParticleSystem::Range& v, LoadContext& ctx,
                     std::string_view f) {
        if (j.is_number()) {
            v.min = v.max = j.get<float>();
            return;
        }
        glm::vec2 pair;
        if (!j.is_array() || j.size() != 2) {
            ctx.Fail(f, "expects a number or [min, max], got " + j.dump());
        }
        ReadFloats<2>(j, pair, ctx, f);
        v.min = pair.x;
        v.max = pair.y;
    }
    static nlohmann::json Write(const ParticleSystem::Range& v) {
        return v.min == v.max ? nlohmann::json(v.min) : nlohmann::json{v.min, v.max};
    }
};

VONDREL_REGISTER(ParticleSystem) {
    cls.Base<Renderer>();
    cls.Field("duration", &ParticleSystem::duration);
    cls.Field("looping", &ParticleSystem::looping);
    cls.Field("playOnAwake", &ParticleSystem::playOnAwake);
    cls.Field("prewarm", &ParticleSystem::prewarm);
    cls.Field("startLifetime", &ParticleSystem::startLifetime);
    cls.Field("startSpeed", &ParticleSystem::startSpeed);
    cls.Field("startSize", &ParticleSystem::startSize);
    cls.Field("startColor", &ParticleSystem::startColor);
    cls.Field("gravityModifier", &ParticleSystem::gravityModifier);
    cls.Field("maxParticles", &ParticleSystem::maxParticles);
    cls.Field("simulationSpace", &ParticleSystem::simulationSpace);
    cls.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
    cls.Field("rateOverTime", &ParticleSystem::rateOverTime);
    cls.Field("bursts", &ParticleSystem::bursts);
    cls.Field("shape", &ParticleSystem::shape);
    cls.Field("radius", &ParticleSystem::radius);
    cls.Field("angle", &ParticleSystem::angle);
    cls.Field("boxSize", &ParticleSystem::boxSize);
    cls.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    cls.Field("endColor", &ParticleSystem::endColor);
    cls.Field("renderMode", &ParticleSystem::renderMode);
    cls.Field("lengthScale", &ParticleSystem::lengthScale);
    cls.Field("velocityScale", &ParticleSystem::velocityScale);
    cls.Method("Play", &ParticleSystem::Play);
    cls.Method("Clear", &ParticleSystem::Clear);
}

namespace {
// every system draws its own sequence, the same on every run, and leaves the
// game's random numbers alone
std::uint64_t nextSeed = 0x9E3779B97F4A7C15ull;
}  // namespace

// The shared seed is advanced before use, so each new system starts from a different state. The
// sequence therefore depends on the order in which systems are constructed. The state must not be
// zero, since the shifts and xors in Random01 would keep it there.
ParticleSystem::ParticleSystem()
    : Renderer(Kind::Particles), rng_(nextSeed += 0x9E3779B97F4A7C15ull) {}

// Xorshift step. The top 24 bits divided by 2^24 fit a float exactly, so the result lies in [0,
// 1): the largest is 16777215 / 16777216 and 1 is not reached.
float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    return static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
}

// Draws a number even when min equals max, so giving a range a spread does not shift the later
// draws of the sequence.
float ParticleSystem::Pick(const Range& r) {
    return r.min + (r.max - r.min) * Random01();
}

Material* ParticleSystem::DefaultMaterial() const {
    return Material::DefaultParticle();
}

// With a rate of 10, a lifetime of 5 and one burst of 10 this reserves 10 × 5 + 1 + 10 = 61
// places, or maxParticles if that is lower. The sum is kept in double and capped before the cast,
// so huge settings cannot overflow the integer.
void ParticleSystem::Awake() {
    // room for the most particles alive at once (a cycle's bursts and what the rate keeps
    // alive), so an effect played mid-ride allocates nothing
    double alive = static_cast<double>(std::max(rateOverTime, 0.0f)) *
                       static_cast<double>(std::max(startLifetime.max, startLifetime.min)) +
                   1.0;
    for (const Burst& burst : bursts) {
        alive += std::max(burst.count, 0);
    }
    particles_.reserve(
        static_cast<std::size_t>(std::min(alive, static_cast<double>(std::max(maxParticles, 0)))));
    burstDone_.reserve(bursts.size());
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Does nothing while a cycle is still emitting. Once emission has ended it starts a new cycle, and
// particles left from the last one live on. The flags and the clock must be set before the
// prewarm, because Simulate emits only while emitting_ is set.
void ParticleSystem::Play() {
    if (playing_ && emitting_) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitAccumulator_ = 0.0f;
    burstDone_.assign(bursts.size(), false);
    if (prewarm) {
        // Thirty steps per second: a duration of 5 gives 150 steps of 1/30 s. Above 20 seconds the
        // cap of 600 holds and the steps grow longer instead.
        const int steps = std::clamp(static_cast<int>(duration * 30.0f), 1, 600);
        for (int i = 0; i < steps; ++i) {
            Simulate(duration / static_cast<float>(steps));
        }
    }
}

// Without clear the living particles still age and move, since Simulate handles them whatever the
// flags say.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) {
        Clear();
    }
}

// Leaves the flags and the clock alone, so a playing system goes on emitting.
void ParticleSystem::Clear() {
    particles_.clear();
}

glm::mat4 ParticleSystem::simulationToWorld() const {
    return simulationSpace == SimulationSpace::World ? glm::mat4(1.0f)
                                                     : transform()->localToWorldMatrix();
}

// Picks a position and direction in the object's space, with +z as forward, then carries both into
// simulation space. At maxParticles the new particle is dropped and no living one is replaced.
void ParticleSystem::EmitOne(const glm::mat4& localToSimulation) {
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) {
        return;
    }
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    const float twoPi = glm::two_pi<float>();
    switch (shape) {
        case Shape::Point:
            break;
        case Shape::Sphere:
        case Shape::Hemisphere: {
            // An even z with an even angle around it spreads directions evenly over the sphere;
            // two even angles would crowd them at the poles.
            const float z = shape == Shape::Sphere ? Random01() * 2.0f - 1.0f : Random01();
            const float a = Random01() * twoPi;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {r * std::cos(a), r * std::sin(a), z};
            // The cube root fills the volume evenly: half of the draws land beyond 0.79 of the
            // radius, where half of the volume is.
            position = direction * radius * std::cbrt(Random01());
            break;
        }
        case Shape::Cone: {
            const float a = Random01() * twoPi;
            // The square root fills the disc evenly by area: a draw of 0.25 lands at half the
            // radius.
            const float d = radius * std::sqrt(Random01());
            position = {d * std::cos(a), d * std::sin(a), 0.0f};
            // Stopping at 89 degrees keeps the tangent finite and positive.
            const float spread = std::tan(glm::radians(std::clamp(angle, 0.0f, 89.0f)));
            // Particles on the axis fly straight and those at the rim lean by the full angle. At
            // 45 degrees, halfway out, the sideways part is 0.5, a lean of about 27 degrees. With
            // no radius there is no distance to go by, so the lean is drawn at random.
            const float t = radius > 0.0f ? d / radius : Random01();
            direction =
                glm::normalize(glm::vec3(std::cos(a) * spread * t, std::sin(a) * spread * t, 1.0f));
            break;
        }
        case Shape::Box:
            position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize;
            break;
    }
    Particle p;
    // w = 1 applies the object's translation to the position; w = 0 below keeps it out of the
    // direction. Normalizing after the transform keeps the object's scale from changing the start
    // speed.
    p.position = glm::vec3(localToSimulation * glm::vec4(position, 1.0f));
    p.velocity = glm::normalize(glm::vec3(localToSimulation * glm::vec4(direction, 0.0f))) *
                 Pick(startSpeed);
    p.lifetime = std::max(Pick(startLifetime), 1e-3f);
    p.size = Pick(startSize);
    p.color = startColor;
    particles_.push_back(p);
}

// Works whether or not the system is playing. One matrix serves the whole call, and a count of
// zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    const glm::mat4 toSimulation = simulationSpace == SimulationSpace::World
                                       ? transform()->localToWorldMatrix()
                                       : glm::mat4(1.0f);
    for (int i = 0; i < count; ++i) {
        EmitOne(toSimulation);
    }
}

// Existing particles move before new ones are emitted, so a new particle stays at its start
// position until the next step. The bounds come last to take in both. A dt of zero still emits
// bursts that are due.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) {
        dt = 0.0f;
    }
    // age and move what lives
    glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    // Gravity is a world vector, so local simulation needs it in the object's space. The inverse
    // also undoes scale: in an object scaled by 2 the local pull is halved, and drawing doubles it
    // back to 9.81.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0.0f) {
        gravity = glm::vec3(transform()->worldToLocalMatrix() * glm::vec4(gravity, 0.0f));
    }
    // Closes the gaps in place. kept never passes i, so no unread particle is overwritten, and the
    // survivors keep their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    // emit
    if (emitting_) {
        // The minimum keeps a zero duration from giving steps of zero length, with which the loop
        // below would not end.
        const float cycle = std::max(duration, 1e-3f);
        float remaining = dt;
        // at least once, so bursts at the very start fire on Play's first step
        do {
            // A step stops at the cycle's end: at time 4.9 of 5, a dt of 0.3 runs 0.1 to finish
            // the cycle and then 0.2 in the next one.
            const float step = std::min(remaining, cycle - time_);
            const float from = time_;
            time_ += step;
            remaining -= step;
            emitAccumulator_ += rateOverTime * step;
            // Only whole particles are emitted and the fraction is carried over. At a rate of 10
            // and steps of 0.016 s each step adds 0.16, so the first particle comes on the seventh
            // step, with 0.12 left over.
            const int byRate = static_cast<int>(emitAccumulator_);
            emitAccumulator_ -= static_cast<float>(byRate);
            int count = byRate;
            // Both ends of the interval count, so a burst at time 0 fires; the flag stops one that
            // lies on a step boundary from firing twice. Bursts added after Play have no flag yet
            // and wait until the next cycle resizes the list.
            for (std::size_t b = 0; b < bursts.size() && b < burstDone_.size(); ++b) {
                if (!burstDone_[b] && bursts[b].time >= from && bursts[b].time <= time_) {
                    burstDone_[b] = true;
                    count += bursts[b].count;
                }
            }
            Emit(count);
            // The tolerance absorbs rounding in the summed steps, so a cycle is not left a hair
            // short of its end.
            if (time_ >= cycle - 1e-6f) {
                if (looping) {
                    time_ = 0.0f;
                    burstDone_.assign(bursts.size(), false);
                } else {
                    emitting_ = false;
                }
            }
        } while (remaining > 0.0f && emitting_);
    }
    if (!emitting_ && playing_ && particles_.empty()) {
        playing_ = false;  // a finished cycle that does not loop
    }

    // bounds in simulation space
    maxSize_ = 0.0f;
    if (!particles_.empty()) {
        boundsMin_ = boundsMax_ = particles_.front().position;
        // Takes the larger of the birth and death multipliers, so the extent covers a particle at
        // any age.
        const float grow = std::max(sizeOverLifetime.x, sizeOverLifetime.y);
        for (const Particle& p : particles_) {
            boundsMin_ = glm::min(boundsMin_, p.position);
            boundsMax_ = glm::max(boundsMax_, p.position);
            const float extent = p.size * grow *
                                 (renderMode == RenderMode::Stretched
                                      ? lengthScale + glm::length(p.velocity) * velocityScale
                                      : 1.0f);
            maxSize_ = std::max(maxSize_, extent);
        }
    }
}

// Half the diagonal of the box, scaled by the object's longest axis, plus the largest particle. A
// 6 × 8 × 0 box in an object scaled by 2, with maxSize_ 1, gives 5 × 2 + 1 = 11. With no particles
// the stored bounds are stale, hence the early false.
bool ParticleSystem::WorldBounds(glm::vec3& center, float& r) const {
    if (particles_.empty()) {
        return false;
    }
    const glm::mat4 m = simulationToWorld();
    center = glm::vec3(m * glm::vec4((boundsMin_ + boundsMax_) * 0.5f, 1.0f));
    const float scale = simulationSpace == SimulationSpace::World
                            ? 1.0f
                            : std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                                        glm::length(glm::vec3(m[2]))});
    r = glm::length(boundsMax_ - boundsMin_) * 0.5f * scale + maxSize_;
    return true;
}

}  // namespace engine
