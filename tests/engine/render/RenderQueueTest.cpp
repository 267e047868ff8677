/*
 * Builds small scenes in front of one camera, renders them through the null renderer and checks
 * the frame statistics, or builds a RenderQueue from the same camera and checks its batches and
 * instances. The fixture supplies the camera, the renderer and two materials, and the tests fill
 * the scene with Put and render with Frame. A queue built by a test is separate from the
 * renderer's frame, so the two views can be compared. Expected counts depend on each object's
 * place relative to a camera that looks along +z from the origin.
 */
#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Primitives;
using engine::Transform;

class RenderQueueTest : public testing_support::WorldFixture {
protected:
    // The base fixture is set up first because the camera is a game object. The portrait size
    // gives an aspect of 450 / 800 = 0.5625, so the view is narrow sideways. A solid colour clear
    // adds no draw call, which keeps the counts down to the objects alone.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetSize(450, 800);
        camera = GameObject::Create("Cam")->AddComponent<engine::Camera>();
        camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    }

    // The material is stored as a plain pointer, so it has to stay alive for as long as the scene
    // is rendered. Meshes come from Primitives, so two objects of one type and material can share
    // a batch.
    MeshRenderer* Put(Primitives::Type type, Material* m, const glm::vec3& at) {
        auto* r = GameObject::Create("Thing")->AddComponent<MeshRenderer>();
        r->mesh = Primitives::Get(type);
        r->sharedMaterials = {m};
        r->transform()->SetPosition(at);
        return r;
    }

    // Each call renders a whole new frame, so two checks written with Frame() look at two frames
    // of an unchanged scene. Changes made between calls show up in the next one.
    const engine::RenderStats& Frame() {
        renderer.Render();
        return engine::RenderSystem::lastFrameStats();
    }

    engine::Camera* camera = nullptr;
    engine::NullRenderSystem renderer;
    Material grey;
    Material red;
};

TEST_F(RenderQueueTest, SameMeshAndMaterialIsOneInstancedDrawCall) {
    for (int i = 0; i < 10; ++i) {
        Put(Primitives::Type::Box, &grey, {i - 5.0f, 0, 20});
    }
    for (int i = 0; i < 5; ++i) {
        Put(Primitives::Type::Sphere, &grey, {i - 2.0f, 2, 25});
    }
    for (int i = 0; i < 3; ++i) {
        Put(Primitives::Type::Box, &red, {i - 1.0f, -2, 22});
    }
    const std::uint64_t box = Primitives::Get(Primitives::Type::Box)->triangleCount();
    const std::uint64_t sphere = Primitives::Get(Primitives::Type::Sphere)->triangleCount();
    // The 18 objects fall into three pairs of mesh and material: 10 grey boxes, 5 grey spheres and
    // 3 red boxes. The triangles still count every instance, so the boxes contribute 10 + 3 = 13
    // times their mesh.
    EXPECT_EQ(Frame().drawCalls, 3);
    EXPECT_EQ(Frame().triangles, 13 * box + 5 * sphere);
    EXPECT_EQ(Frame().visibleRenderers, 18);

    camera->clearFlags = engine::Camera::ClearFlags::Sky;
    EXPECT_EQ(Frame().drawCalls, 4);  // the sky is a pass of its own

    engine::RenderQueue queue;
    queue.Build(engine::CameraView::From(*camera));
    ASSERT_EQ(queue.batches().size(), 3u);
    std::uint32_t instances = 0;
    for (const auto& b : queue.batches()) {
        // The running sum is where the next batch has to start. With batches of 10, 5 and 3 in
        // that order the starts would be 0, 10 and 15, and the final sum of 18 must equal the
        // instance list's size, leaving no gap or overlap.
        EXPECT_EQ(b.firstInstance, instances);  // batches own consecutive instances
        instances += b.instanceCount;
    }
    EXPECT_EQ(instances, queue.instances().size());
}

TEST_F(RenderQueueTest, WhatCannotBeSeenIsNotDrawn) {
    MeshRenderer* front = Put(Primitives::Type::Box, &grey, {0, 0, 10});
    Put(Primitives::Type::Box, &grey, {0, 0, -10});   // behind
    Put(Primitives::Type::Box, &grey, {40, 0, 10});   // far to the right
    Put(Primitives::Type::Box, &grey, {0, 0, 2000});  // past the far plane
    MeshRenderer* off = Put(Primitives::Type::Box, &grey, {1, 0, 10});
    off->SetEnabled(false);
    MeshRenderer* hidden = Put(Primitives::Type::Box, &grey, {-1, 0, 10});
    hidden->gameObject()->SetActive(false);
    MeshRenderer* layered = Put(Primitives::Type::Box, &grey, {0, 1, 10});
    layered->gameObject()->layer = 5;
    // Clears bit 5 and leaves the other bits set, so only the object moved to layer 5 is masked
    // out. It stands at a depth of 10 close to the view's axis, where its position alone would not
    // hide it.
    camera->cullingMask = ~(1 << 5);

    const engine::RenderStats& s = Frame();
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.visibleRenderers, 1);
    EXPECT_EQ(s.culledRenderers, 4);  // three out of view, one out of the layers; disabled
                                      // and inactive ones are not even looked at
    EXPECT_TRUE(front->isVisible());
    EXPECT_FALSE(off->isVisible());

    // a big object mostly out of view still draws
    MeshRenderer* wide = Put(Primitives::Type::Box, &red, {12, 0, 10});
    // The centre stays at x = 12 and only the width grows, so the test fails if culling looks at
    // the centre alone. Its red material cannot join the grey batch, hence 1 + 1 = 2 draw calls.
    wide->transform()->localScale = {20, 1, 1};
    EXPECT_EQ(Frame().drawCalls, 2);
}

TEST_F(RenderQueueTest, CullingAndMatricesFollowWhatMovedSinceTheLastFrame) {
    Transform* parent = GameObject::Create("Parent")->transform();
    MeshRenderer* box = Put(Primitives::Type::Box, &grey, {0, 0, 0});
    // Passing false keeps the local position of zero, so the box sits exactly at its parent. From
    // here on the steps move the parent or the camera and leave the box's own transform alone.
    box->transform()->SetParent(parent, false);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    // The steps build on each other and their order matters. After the parent goes to x = 60 at z
    // = 20, growing it makes the box visible without moving it, and shrinking hides it again.
    // Setting x back to 0 keeps z at 20, which the camera steps rely on.
    const Step steps[] = {
        {"behind the camera",
         [&] {
             parent->localPosition = {0, 0, -10};
         },
         false},
        {"its parent carried it in front",
         [&] {
             parent->localPosition = {0, 0, 20};
         },
         true},
        {"its parent carried it aside", [&] { parent->localPosition.Set(0, 60.0f); }, false},
        {"grown until it reaches the view",
         [&] {
             parent->localScale = {80, 1, 1};
         },
         true},
        {"shrunk again",
         [&] {
             parent->localScale = {1, 1, 1};
         },
         false},
        {"carried back in front", [&] { parent->localPosition.Set(0, 0.0f); }, true},
        {"the camera turned round",
         [&] {
             camera->transform()->SetLocalEulerAngles({0, 180, 0});
         },
         false},
        {"the camera turned back",
         [&] {
             camera->transform()->SetLocalEulerAngles({0, 0, 0});
         },
         true},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Frame().visibleRenderers, step.drawn ? 1 : 0) << step.what;
        // A queue with no earlier frame behind it must agree with the renderer, which has drawn
        // all the previous steps. The size is asserted before the first instance is read, since
        // the list is empty on hidden steps.
        engine::RenderQueue queue;
        queue.Build(engine::CameraView::From(*camera));
        ASSERT_EQ(queue.instances().size(), step.drawn ? 1u : 0u) << step.what;
        if (step.drawn) {
            // Being visible is not enough: a matrix left over from an earlier step would draw the
            // box in its old place.
            EXPECT_EQ(queue.instances()[0].model, box->transform()->localToWorldMatrix())
                << step.what;
        }
    }
}

TEST_F(RenderQueueTest, CullingFollowsTheCurvedWorld) {
    // 100 ahead the bend moves a vertex by _QOffset sideways: a box 40 to the left
    // is pulled into view by a bend of +40 and is not culled
    Material bent;
    MeshRenderer* box = Put(Primitives::Type::Box, &bent, {-40, 0, 100});
    EXPECT_EQ(Frame().drawCalls, 0);
    // Only the material changes here, not the transform. At this depth the box appears at -40 + 40
    // = 0, so culling has to read the bend anew on each frame.
    bent.SetFloat("_QOffset", 40.0f);
    EXPECT_EQ(Frame().drawCalls, 1);
    EXPECT_TRUE(box->isVisible());
    bent.SetFloat("_QOffset", 0.0f);
    bent.SetFloat("_yOffset", -60.0f);  // and one pushed down below the view is culled
    box->transform()->SetPosition({0, 0, 100});
    EXPECT_EQ(Frame().drawCalls, 0);
}

TEST_F(RenderQueueTest, TransparentThingsDrawAfterOpaqueOnesFarthestFirst) {
    Material glass(engine::Shader::Find("Lit/Transparent"));
    Material glass2(engine::Shader::Find("Unlit/Transparent"));
    Put(Primitives::Type::Box, &glass, {0, 0, 10});
    Put(Primitives::Type::Box, &glass2, {0, 0, 30});
    // The opaque box is created after both glass ones and stands between them in depth, so neither
    // creation order nor distance alone would put it first.
    Put(Primitives::Type::Box, &grey, {0, 0, 20});
    auto* fx = GameObject::Create("Fx")->AddComponent<engine::ParticleSystem>();
    fx->transform()->SetPosition({0, 0, 20});
    fx->Emit(25);
    fx->Simulate(0.0f);

    engine::RenderQueue queue;
    queue.Build(engine::CameraView::From(*camera));
    ASSERT_EQ(queue.batches().size(), 4u);
    EXPECT_EQ(queue.batches()[0].material, &grey);
    EXPECT_EQ(queue.batches()[1].material, &glass2);  // 30 away
    EXPECT_EQ(queue.batches()[2].kind, engine::RenderQueue::Batch::Kind::Particles);
    // Two triangles for each particle: 25 × 2 = 50.
    EXPECT_EQ(queue.batches()[2].triangles, 50u);
    EXPECT_EQ(queue.batches()[3].material, &glass);  // nearest last
    EXPECT_EQ(Frame().particles, 25);
}

TEST_F(RenderQueueTest, NoCameraDrawsNothing) {
    Put(Primitives::Type::Box, &grey, {0, 0, 10});
    // The box stands in plain view, so the zero counts come from the missing camera and not from
    // culling.
    camera->SetEnabled(false);
    const engine::RenderStats& s = Frame();
    EXPECT_EQ(s.cameras, 0);
    EXPECT_EQ(s.drawCalls, 0);
}

}  // namespace
