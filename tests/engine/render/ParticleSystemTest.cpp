/*
 * Drives particle systems by hand with small Simulate steps, so that counts, positions and
 * velocities can be predicted by arithmetic instead of depending on real frames. Make gives each
 * test a stopped system with still particles that live one second and no steady emission, and the
 * test then switches on just what it measures. The last test goes through templates and the main
 * loop instead, covering parsed fields and play on awake.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "support/TempAssets.h"
#include "support/WorldFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::WorldFixture {
protected:
    ParticleSystem* Make() {
        auto* go = engine::GameObject::Create("Fx");
        auto* ps = go->AddComponent<ParticleSystem>();  // woke before fields: not playing yet
        ps->Stop(true);
        ps->startSpeed = {0.0f, 0.0f};
        ps->startLifetime = {1.0f, 1.0f};
        ps->rateOverTime = 0.0f;
        return ps;
    }
    static void Step(ParticleSystem* ps, float seconds, float dt = 0.01f) {
        // Advances in slices of dt, about 40 of them for 0.4 seconds by default. The small margin
        // keeps slight rounding in the sum t from adding a slice.
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) {
            ps->Simulate(dt);
        }
    }
};

TEST_F(ParticleSystemTest, BurstsRateAndLifetime) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.0f, 30}, {0.5f, 10}};
    ps->rateOverTime = 100.0f;
    ps->duration = 2.0f;
    ps->Play();
    // A step of zero length is enough to fire the burst set at time 0.
    ps->Simulate(0.0f);
    EXPECT_EQ(ps->particleCount(), 30);
    Step(ps, 0.4f);
    EXPECT_NEAR(ps->particleCount(), 30 + 40, 2);
    Step(ps, 0.2f);  // past the second burst
    EXPECT_NEAR(ps->particleCount(), 40 + 60, 2);
    Step(ps, 0.5f);  // the first burst has lived its second
    // At 1.1 seconds the first 30 are gone, the 10 from 0.5 seconds still live, and the steady
    // rate has 100 particles younger than one second.
    EXPECT_NEAR(ps->particleCount(), 10 + 100, 3);
    EXPECT_TRUE(ps->isPlaying());

    // Stopping ends emission but lets existing particles live out their time, so the system is
    // alive without playing until their one second has passed.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Step(ps, 1.01f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ACycleThatDoesNotLoopEndsAndBurstsRepeatWhenItLoops) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.1f, 5}};
    ps->duration = 0.5f;
    ps->startLifetime = {0.2f, 0.2f};
    ps->looping = false;
    ps->Play();
    // The burst at 0.1 has lived its 0.2 seconds by now, yet the system plays on until its
    // duration of 0.5 is over.
    Step(ps, 0.3f);
    EXPECT_TRUE(ps->isPlaying());
    Step(ps, 0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    ps->looping = true;
    ps->startLifetime = {10.0f, 10.0f};
    ps->Play();
    // Two seconds hold four cycles of 0.5, so 4 × 5 = 20 particles, none of which expire with a
    // lifetime of 10. Another four bursts would make 40, but maxParticles holds the count at 25.
    Step(ps, 2.0f);
    EXPECT_EQ(ps->particleCount(), 20);  // one burst per cycle
    ps->maxParticles = 25;
    Step(ps, 2.0f);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, WorldParticlesStayPutLocalOnesFollowTheEmitter) {
    for (auto space :
         {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
        ParticleSystem* ps = Make();
        ps->simulationSpace = space;
        ps->shape = ParticleSystem::Shape::Point;
        // Emit works without Play. The particle is born at the origin with no speed, so after the
        // emitter moves, its position depends on the simulation space alone.
        ps->Emit(1);
        ps->transform()->SetPosition({10, 0, 0});
        ps->Simulate(0.1f);
        glm::vec3 center;
        float radius = 0.0f;
        ASSERT_TRUE(ps->WorldBounds(center, radius));
        EXPECT_NEAR(center.x, space == ParticleSystem::SimulationSpace::World ? 0.0f : 10.0f,
                    1e-4f);
    }
}

TEST_F(ParticleSystemTest, GravityAndShapesSendParticlesTheRightWay) {
    ParticleSystem* ps = Make();
    ps->simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->transform()->SetEulerAngles({-90, 0, 0});  // +z turned to point up
    ps->shape = ParticleSystem::Shape::Cone;
    ps->angle = 10.0f;
    ps->radius = 0.0f;
    ps->startSpeed = {5.0f, 5.0f};
    ps->Emit(50);
    // Even at the cone's edge the upward speed is 5·cos 10° ≈ 4.92.
    for (const auto& p : ps->particles()) {
        EXPECT_GT(p.velocity.y, 4.5f);  // up, within the cone
    }
    // Gravity takes about 4.905 in half a second, leaving between 0.02 and 0.095. The step must
    // stay shorter than the one-second lifetime, or the loop below would have no particles to
    // check.
    ps->gravityModifier = 1.0f;
    Step(ps, 0.5f);
    for (const auto& p : ps->particles()) {
        // 5·cos(≤ 10°) up at first, less half a second of gravity
        EXPECT_NEAR(p.velocity.y, 0.06f, 0.07f);
    }

    ParticleSystem* box = Make();
    box->shape = ParticleSystem::Shape::Box;
    // Sizes are full extents centred on the emitter: 10 allows x from −5 to 5, 2 allows z from −1
    // to 1, and 0 keeps y flat.
    box->boxSize = {10, 0, 2};
    box->Emit(200);
    for (const auto& p : box->particles()) {
        EXPECT_LE(std::abs(p.position.x), 5.0f);
        EXPECT_LE(std::abs(p.position.z), 1.0f);
        EXPECT_EQ(p.position.y, 0.0f);
    }
}

TEST_F(ParticleSystemTest, TemplatesSetRangesAndPlayOnAwake) {
    testing_support::TempAssets assets("particles_test");
    // A range may be given as a pair or as a single number.
    assets.Write("Fx.json", R"({"name": "Fx", "components": [{"class": "ParticleSystem",
        "startSpeed": [2, 3], "startLifetime": 4, "bursts": [{"time": 0, "count": 12}],
        "shape": "Sphere", "simulationSpace": "World", "renderMode": "Stretched"}]})");
    assets.Write("Bad.json", R"({"name": "Fx", "components": [{"class": "ParticleSystem",
        "shape": "Donut"}]})");
    auto* go = engine::InstantiateOrThrow(engine::Resources::Load<engine::Prefab>("Fx"));
    auto* ps = go->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->startSpeed.min, 2.0f);
    EXPECT_EQ(ps->startSpeed.max, 3.0f);
    EXPECT_EQ(ps->startLifetime.min, 4.0f);
    EXPECT_EQ(ps->renderMode, ParticleSystem::RenderMode::Stretched);
    // No Play call is needed here: the template's system starts by itself with its fields already
    // set, and one frame fires the burst at time 0.
    EXPECT_TRUE(ps->isPlaying());
    RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    try {
        engine::InstantiateOrThrow(engine::Resources::Load<engine::Prefab>("Bad"));
        ADD_FAILURE() << "an unknown shape loaded";
    } catch (const engine::AssetError& e) {
        // The error must quote the unknown value and also mention a shape that does exist.
        EXPECT_NE(std::string(e.what()).find("Donut"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Hemisphere"), std::string::npos) << e.what();
    }
}

}  // namespace
