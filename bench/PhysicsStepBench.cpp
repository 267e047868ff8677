// One physics step of a ride-sized scene: a road and scenery of static boxes,
// coins and pads as triggers, obstacles with bodies, and the frozen bike carried
// along the track by its rider.

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;

GameObject* Box(const glm::vec3& at, const glm::vec3& size, bool trigger = false) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->localPosition = at;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

void BM_PhysicsStepRideScene(benchmark::State& state) {
    engine::Runtime::Restart(engine::LaunchOptions{.headless = true},
                             engine::Runtime::Subsystems::None);
    {
        engine::PhysicsWorld world;
        for (int i = 0; i < 60; ++i) {  // road pieces every 10 units
            Box({0.0f, -0.5f, i * 10.0f}, {10.0f, 1.0f, 10.0f});
        }
        for (int i = 0; i < 300; ++i) {  // scenery beside the road
            Box({(i % 2 == 0 ? -8.0f : 8.0f), 1.0f, i * 2.0f}, {2.0f, 2.0f, 2.0f});
        }
        for (int i = 0; i < 150; ++i) {  // coins
            Box({static_cast<float>(i % 5) - 2.0f, 0.6f, i * 4.0f}, {0.5f, 0.5f, 0.5f}, true);
        }
        for (int i = 0; i < 30; ++i) {  // obstacles: half resting dynamic, half kinematic
            GameObject* o = Box({static_cast<float>(i % 3) * 3.0f - 3.0f, 0.5f, i * 20.0f + 7.0f},
                                {1.0f, 1.0f, 1.0f});
            o->AddComponent<engine::Rigidbody>()->isKinematic = i % 2 == 1;
        }
        GameObject* rider = GameObject::Create("Rider");
        GameObject* bike = GameObject::Create("Bike", rider->transform());
        bike->AddComponent<engine::Rigidbody>()->constraints =
            engine::Rigidbody::Constraints::FreezeAll;
        Box({0.0f, 0.6f, 0.0f}, {1.0f, 1.0f, 2.0f})
            ->transform()
            ->SetParent(bike->transform(), false);
        world.Step(0.02f);
        for (auto _ : state) {
            rider->transform()->localPosition.Set(2, rider->transform()->localPosition.z + 0.6f);
            if (rider->transform()->localPosition.z > 590.0f) {
                rider->transform()->localPosition.Set(2, 0.0f);
            }
            world.Step(0.02f);
        }
        engine::World::Get().Clear();
    }
}
BENCHMARK(BM_PhysicsStepRideScene)->Unit(benchmark::kMicrosecond);

}  // namespace
