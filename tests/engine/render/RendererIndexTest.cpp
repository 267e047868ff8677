// Culling through the renderers' index must draw exactly what visiting every
// renderer draws, while renderers move, change mesh, layer or bend, come and go.

#include "engine/render/RendererIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderRegistry.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Primitives;

class RendererIndexTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(450, 800);
        camera = GameObject::Create("Cam")->AddComponent<engine::Camera>();
        // A short view means that a large share of the objects, spread over some 1600 units of
        // depth, is out of range at any one step.
        camera->farClipPlane = 300.0f;
    }

    MeshRenderer* Put(Primitives::Type type, Material* m, const glm::vec3& at,
                      engine::Transform* parent = nullptr) {
        auto* r = GameObject::Create("Thing", parent)->AddComponent<MeshRenderer>();
        r->mesh = Primitives::Get(type);
        r->sharedMaterials = {m};
        // The position is local, so for an object with a parent the place in the world also
        // depends on where that parent is now.
        r->transform()->localPosition = at;
        return r;
    }

    /// What a camera sees when every enabled renderer is tested on its own.
    std::vector<const engine::Renderer*> SeenVisitingEveryone() const {
        // Built anew on each call, because the test moves and turns the camera and changes its
        // mask between steps.
        const engine::CameraView view = engine::CameraView::From(*camera);
        std::vector<const engine::Renderer*> seen;
        for (engine::Renderer* r : engine::RenderRegistry::renderers().items()) {
            glm::vec3 center;
            float radius = 0.0f;
            // The layer is reduced to 0 to 31 to keep the shift within an int. WorldBounds comes
            // last because it fills the centre and radius used below, and a renderer for which it
            // fails is left out.
            if (!r->isActiveAndEnabled() ||
                (view.cullingMask & (1 << (r->gameObject()->layer & 31))) == 0 ||
                !r->WorldBounds(center, radius)) {
                continue;
            }
            // The cast holds because the renderers made in this test are MeshRenderers, all with a
            // mesh set.
            const int subMeshes = static_cast<MeshRenderer*>(r)->mesh->subMeshCount();
            for (int s = 0; s < subMeshes; ++s) {
                // Visibility is asked per submesh because the bend comes from the material. One
                // visible submesh is enough, and leaving the loop there keeps the renderer from
                // being listed twice.
                if (engine::RenderQueue::SphereVisible(view, center, radius, r->MaterialFor(s))) {
                    seen.push_back(r);
                    break;
                }
            }
        }
        return seen;
    }

    // Renders a frame and collects the renderers it marked visible. The list follows the
    // registry's order, as the reference list does, so the two can be compared directly without
    // sorting.
    std::vector<const engine::Renderer*> SeenThroughTheIndex() {
        renderer.Render();
        std::vector<const engine::Renderer*> seen;
        for (engine::Renderer* r : engine::RenderRegistry::renderers().items()) {
            if (r->isVisible()) {
                seen.push_back(r);
            }
        }
        EXPECT_EQ(engine::RenderSystem::lastFrameStats().visibleRenderers,
                  static_cast<int>(seen.size()));
        // Visible and culled must add up to the whole registry, so a renderer the index skips in
        // bulk still has to be counted as culled.
        EXPECT_EQ(
            engine::RenderSystem::lastFrameStats().culledRenderers,
            static_cast<int>(engine::RenderRegistry::renderers().items().size() - seen.size()));
        return seen;
    }

    engine::Camera* camera = nullptr;
    engine::NullRenderSystem renderer;
};

TEST_F(RendererIndexTest, DrawsWhatVisitingEveryRendererDrawsWhateverChanges) {
    // The fixed seed repeats the same scene and the same changes on each run, so a failing step
    // can be reproduced from its number.
    std::mt19937 random(7);
    auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    Material plain;
    Material bent;
    Material glass(engine::Shader::Find("Lit/Transparent"));
    Material* materials[] = {&plain, &bent, &glass};
    const Primitives::Type shapes[] = {Primitives::Type::Box, Primitives::Type::Sphere,
                                       Primitives::Type::Plane};
    GameObject* convoy = GameObject::Create("Convoy");
    std::vector<MeshRenderer*> things;
    for (int i = 0; i < 400; ++i) {
        // Every fifth object hangs under the convoy, 80 of the 400, so that moving one parent
        // shifts many renderers whose own transforms were not touched.
        engine::Transform* parent = i % 5 == 0 ? convoy->transform() : nullptr;
        // Shape and material go round together: boxes are plain, spheres carry the bending
        // material and planes are glass.
        things.push_back(Put(shapes[i % 3], materials[i % 3],
                             {uniform(-80, 80), uniform(-10, 30), uniform(-100, 1500)}, parent));
        things.back()->transform()->localScale = glm::vec3(uniform(0.5f, 4.0f));
    }
    // a mesh made here, whose data is replaced later
    engine::Mesh grown;
    grown.SetData({{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}}, {0, 1, 2});
    things[3]->mesh = &grown;

    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // The camera travels from z = -50 at step 0 to 59 × 25 - 50 = 1425 at step 59, through
        // nearly the whole depth of the scene, so objects keep entering and leaving its range.
        camera->transform()->localPosition = glm::vec3(uniform(-5, 5), 3, step * 25.0f - 50.0f);
        camera->transform()->SetLocalEulerAngles({uniform(-20, 20), uniform(-60, 60), 0});
        MeshRenderer* some = things[random() % things.size()];
        // One kind of change per step, in turn. The 60 steps give cases 0 to 3 eight rounds and
        // the rest seven, and changes pile up because nothing is reset between steps.
        switch (step % 8) {
            case 0:
                some->transform()->localPosition = {uniform(-40, 40), 0, uniform(0, 1500)};
                break;
            case 1:
                some->mesh = Primitives::Get(shapes[random() % 3]);
                some->transform()->localScale = glm::vec3(uniform(1, 60));
                break;
            case 2:
                // Changes the bend for the objects sharing this material while their transforms
                // and meshes stay as they are.
                bent.SetFloat("_QOffset", uniform(-30, 30));
                bent.SetFloat("_yOffset", uniform(-30, 30));
                break;
            case 3:
                some->gameObject()->layer = some->gameObject()->layer == 0 ? 5 : 0;
                // This case runs at steps 3, 11, 19 and so on. Steps 3 and 19 hide layer 5, while
                // 11 and 27 show every layer again, so moved objects are tested under both masks.
                camera->cullingMask = step % 16 == 3 ? ~(1 << 5) : -1;
                break;
            case 4:
                some->gameObject()->SetActive(!some->gameObject()->activeSelf());
                break;
            case 5:
                convoy->transform()->localPosition = {0, 0, uniform(-200, 800)};
                break;
            case 6: {
                // a mesh's data replaced: wider bounds for everything drawn with it
                const float size = uniform(1, 200);
                // The mesh keeps its address and its vertex count, so the wider bounds can be
                // noticed only through the new data.
                grown.SetData({{{-size, 0, 0}}, {{size, 0, 0}}, {{0, size, 0}}}, {0, 1, 2});
                break;
            }
            default:
                // Moves the object into or out of the convoy. With false the local position is
                // kept, so the object jumps in the world by the convoy's offset.
                some->transform()->SetParent(
                    some->transform()->parent() == nullptr ? convoy->transform() : nullptr, false);
                break;
        }
        EXPECT_EQ(SeenThroughTheIndex(), SeenVisitingEveryone());
    }
}

TEST_F(RendererIndexTest, InstancesOfOneBatchKeepTheOrderTheRenderersWereEnabledIn) {
    Material grey;
    // far apart along z, so they sit in different buckets, the last enabled first
    MeshRenderer* far = Put(Primitives::Type::Box, &grey, {0, 0, 200});
    MeshRenderer* middle = Put(Primitives::Type::Box, &grey, {0, 0, 100});
    MeshRenderer* gone = Put(Primitives::Type::Box, &grey, {0, 0, 150});
    MeshRenderer* near = Put(Primitives::Type::Box, &grey, {0, 0, 10});
    // A frame is rendered with all four enabled, so the removal below acts on renderers that have
    // already been through one.
    renderer.Render();
    gone->SetEnabled(false);  // the last one enabled takes its place
    engine::RenderQueue queue;
    queue.Build(engine::CameraView::From(*camera));
    ASSERT_EQ(queue.batches().size(), 1u);
    ASSERT_EQ(queue.instances().size(), 3u);
    // The order of enabling without the removed box. Sorting by distance would give near, middle,
    // far instead.
    const MeshRenderer* expected[] = {far, middle, near};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(queue.instances()[i].model, expected[i]->transform()->localToWorldMatrix()) << i;
    }
}

}  // namespace
