// One frame of the renderer over 1,000 meshes that share 20 materials: the
// CPU cost of culling, sorting, batching and counting (the null renderer runs
// the same queue the GL one draws) and the draw calls that come out.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/Primitives.h"

namespace {

using engine::Primitives;

/// meshesPerMaterial 1: each material always draws the same primitive (as content
/// does); 9: the nine primitives are spread over the materials at random.
void BuildScene(std::vector<std::unique_ptr<engine::Material>>& materials, int meshesPerMaterial,
                bool bent) {
    engine::Runtime::Restart(engine::LaunchOptions{.headless = true},
                             engine::Runtime::Subsystems::None);
    engine::Screen::SetSize(450, 800);
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0, 4, -8});
    cam->transform()->SetEulerAngles({15, 0, 0});
    materials.clear();
    for (int m = 0; m < 20; ++m) {
        materials.push_back(std::make_unique<engine::Material>());
        if (bent) {
            materials.back()->SetFloat("_QOffset", 7.0f);
            materials.back()->SetFloat("_yOffset", -10.0f);
        }
    }
    for (int i = 0; i < 1000; ++i) {
        auto* go = engine::GameObject::Create("Piece");
        // a road 6 wide and 250 long with scenery on both sides: most of it in view
        go->transform()->SetPosition(
            {static_cast<float>(i % 7) * 3.0f - 9.0f, 0.5f, static_cast<float>(i / 7) * 1.75f});
        auto* r = go->AddComponent<engine::MeshRenderer>();
        const int material = (i * 7) % 20;
        const int mesh = meshesPerMaterial == 1 ? material % 9 : (i * 5) % 9;
        r->mesh = Primitives::Get(static_cast<Primitives::Type>(mesh));
        r->sharedMaterials = {materials[static_cast<std::size_t>(material)].get()};
    }
}

void RenderFrame(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::Material>> materials;
    BuildScene(materials, static_cast<int>(state.range(0)), state.range(1) != 0);
    engine::NullRenderSystem renderer;
    for (auto _ : state) {
        renderer.Render();
    }
    const engine::RenderStats& s = engine::NullRenderSystem::lastFrameStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["visible"] = s.visibleRenderers;
    state.counters["culled"] = s.culledRenderers;
    engine::World::Get().Clear();
}

BENCHMARK(RenderFrame)
    ->ArgNames({"meshesPerMaterial", "bent"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({9, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
