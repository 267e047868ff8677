// One frame of the main loop over a scene of 2,000 objects with 3 components
// each: the core's per-frame cost with no rendering or physics.

#include <benchmark/benchmark.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

// Turns on y by 90 times the frame's delta, which is 1.5 for a 1/60 s frame.
struct Spin : engine::Component {
    void Update() override { transform()->Rotate({0.0f, 90.0f * engine::Time::deltaTime(), 0.0f}); }
};
struct Drift : engine::Component {
    void Update() override {
        // Index 2 is z: the old value is read back and grows by the delta, about 0.0167 a frame,
        // while x and y stay as they were.
        transform()->localPosition.Set(2, transform()->localPosition.z + engine::Time::deltaTime());
    }
};
// Overrides LateUpdate and not Update, so the late pass also has 2,000 components to call.
struct Idle : engine::Component {
    int frames = 0;
    void LateUpdate() override { ++frames; }
};

void BM_FrameOf2000ObjectsWith3Components(benchmark::State& state) {
    engine::Runtime::Restart(engine::LaunchOptions{.headless = true},
                             engine::Runtime::Subsystems::None);
    engine::GameObject* root = engine::GameObject::Create("Root");
    for (int i = 0; i < 2000; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Object", root->transform());
        go->AddComponent<Spin>();
        go->AddComponent<Drift>();
        go->AddComponent<Idle>();
    }
    engine::Application::Frame(1.0f / 60.0f);  // Start runs here
    for (auto _ : state) {
        engine::Application::Frame(1.0f / 60.0f);
    }
    // Written by hand as 2,000 objects times 3 components, so it has to change along with the loop
    // above.
    state.counters["components"] = 6000;
    engine::Runtime::Shutdown();
}
BENCHMARK(BM_FrameOf2000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

}  // namespace
