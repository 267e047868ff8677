// Ray casts by layer, and colliders made of triangles.

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "support/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Physics;

// a layer of this test's own, declared like the game declares its layers
[[maybe_unused]] const int cargoLayer = engine::Layers::Declare(9, "Cargo");

// Adds to the physics fixture a layer helper and the clean-up of the mesh provider, which is
// static and so would outlive the test that installed it.
class PhysicsQueryTest : public PhysicsFixture {
protected:
    void TearDown() override {
        // The provider set in the triangle test is a lambda that holds references to that test's
        // locals. They are gone once the test body returns, so the hook is cleared here, ahead of
        // the base class's tear-down.
        engine::MeshCollider::SetMeshProvider(nullptr);
        PhysicsFixture::TearDown();
    }
    // A game object stores its layer as a number, so the name is looked up here. "Cargo" resolves
    // because cargoLayer above declared it at index 9.
    static void OnLayer(GameObject* go, const char* layer) {
        go->layer = engine::Layers::NameToLayer(layer);
    }
};

// The ray goes from (0, 10, -10) along (2, -10.5, 20), so one full length of that vector ends at
// (2, -0.5, 10). The surface's top is at -0.6 + 0.1 = -0.5, which gives the expected y and z. On
// the way it meets Off at y 2.1, Pad at y 2 and the road's top at y 0, so a filter that let one of
// them through would report a nearer hit.
TEST_F(PhysicsQueryTest, RaycastsSeeOnlyTheNamedLayer) {
    GameObject* backdrop = GameObject::Create("Backdrop");
    GameObject* surface =
        Box("Surface", {0.0f, -0.6f, 0.0f}, {40.0f, 0.2f, 200.0f}, backdrop->transform());
    OnLayer(surface, "StaticBackground");
    Box("Road", {0.0f, -0.25f, 0.0f}, {10.0f, 0.5f, 200.0f});
    // on the wanted layer but not to be hit: a trigger and a disabled collider
    GameObject* pad = Box("Pad", {0.0f, 1.0f, 5.0f}, {20.0f, 2.0f, 20.0f});
    pad->GetComponent<engine::BoxCollider>()->isTrigger = true;
    OnLayer(pad, "StaticBackground");
    GameObject* off = Box("Off", {0.0f, 2.0f, 5.0f}, {20.0f, 0.2f, 20.0f});
    // Off spans y 1.9 to 2.1 and lies across the ray just above Pad, so it would also win the
    // later cast that asks for triggers if disabled colliders counted.
    off->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    OnLayer(off, "StaticBackground");

    const glm::vec3 eye(0.0f, 10.0f, -10.0f);
    const glm::vec3 dir = glm::normalize(glm::vec3(2.0f, -10.5f, 20.0f));
    auto hit = Physics::RaycastLayer(eye, dir, 100.0f, "StaticBackground");
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, surface->GetComponent<engine::BoxCollider>());
    // No Rigidbody was added to the surface or its parent, so the hit carries a collider and a
    // null body.
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->point.y, -0.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 10.0f, 0.01f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, glm::distance(eye, hit->point), 1e-3f);

    // every layer but "Ignore Raycast": the road is nearer
    auto any = Physics::Raycast(eye, dir);
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(any->collider->gameObject()->name(), "Road");
    EXPECT_NEAR(any->point.y, 0.0f, 1e-3f);
    // triggers only when asked
    auto withTriggers = Physics::Raycast(eye, dir, 100.0f, Physics::AllLayers, true);
    ASSERT_TRUE(withTriggers.has_value());
    EXPECT_EQ(withTriggers->collider->gameObject()->name(), "Pad");
    // a ray that starts inside the road looks through it
    auto fromInside = Physics::Raycast({0.0f, -0.2f, 0.0f}, {0.0f, -1.0f, 0.0f});
    // The start at y -0.2 is between the road's faces at 0 and -0.5. The surface begins where the
    // road ends, at -0.5, and is the next thing below.
    ASSERT_TRUE(fromInside.has_value());
    EXPECT_EQ(fromInside->collider->gameObject(), surface);
    // out of reach, and a layer nothing is on
    EXPECT_FALSE(Physics::RaycastLayer(eye, dir, hit->distance - 0.1f, "StaticBackground"));
    EXPECT_FALSE(Physics::RaycastLayer(eye, dir, 100.0f, "Nothing Here"));

    // code moves the backdrop's parent this frame: the ray sees it at once, no step needed
    const std::int64_t before = steps();
    // Index 1 is y. The surface is a child of the backdrop, so its top goes from -0.5 to -1.5, and
    // the same ray reaches it further along. The step count taken before and after shows that the
    // cast itself picked up the move.
    backdrop->transform()->localPosition.Set(1, -1.0f);
    auto moved = Physics::Raycast(engine::Ray{eye, dir}, 100.0f,
                                  engine::Layers::GetMask({"StaticBackground"}));
    ASSERT_TRUE(moved.has_value());
    EXPECT_NEAR(moved->point.y, -1.5f, 1e-3f);
    EXPECT_EQ(steps(), before);
}

// One wall is changed step by step and probed with the same ray along +z after each change. The
// ray reports the near face, so the expected z is the box's centre less half its depth, after the
// parent's scale and position.
TEST_F(PhysicsQueryTest, EveryChangeAfterAnEarlierCastIsSeenByTheNext) {
    // the world looks only at colliders that changed since its last look: each way a
    // collider can change, made after a cast, must show in the next one
    GameObject* holder = GameObject::Create("Holder");
    GameObject* wall = Box("Wall", {0.0f, 0.0f, 10.0f}, {4.0f, 4.0f, 1.0f}, holder->transform());
    auto* box = wall->GetComponent<engine::BoxCollider>();
    // The ray starts at z 0 and runs towards +z, so a real hit has z of 0 or more and -1 can stand
    // for a miss.
    const auto nearZ = []() -> float {
        auto hit = Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        return hit.has_value() ? hit->point.z : -1.0f;
    };
    // This first cast makes the world take in the wall as it was built: 10 - 0.5 = 9.5. Without it
    // the first case would test a new collider, not a changed one.
    EXPECT_NEAR(nearZ(), 9.5f, 1e-3f);
    struct Case {
        const char* change;
        // The lambdas below have different types; std::function lets them share one array.
        std::function<void()> make;
        float z;  // -1: nothing hit
    };
    // The cases build on one another, so their order matters. Depth 3 gives 10 - 1.5 = 8.5; centre
    // 1 moves that to 9.5; the parent at 5 makes it 14.5; its z scale of 2 gives 5 + 2 * 9.5 = 24.
    // Switching the wall off shows as -1 and switching it back on must return to 24. Re-parenting
    // with false keeps the local position, so the parent's move and scale drop out and 9.5 is
    // left. The post's face is at 4 - 0.5 = 3.5, and without the post the wall shows again.
    const Case cases[] = {
        {"a shape field",
         [&] {
             box->size = {4.0f, 4.0f, 3.0f};
         },
         8.5f},
        {"the centre",
         [&] {
             box->center = {0.0f, 0.0f, 1.0f};
         },
         9.5f},
        {"the parent moved",
         [&] {
             holder->transform()->localPosition = {0.0f, 0.0f, 5.0f};
         },
         14.5f},
        {"the parent scaled",
         [&] {
             holder->transform()->localScale = {1.0f, 1.0f, 2.0f};
         },
         24.0f},
        {"made a trigger", [&] { box->isTrigger = true; }, -1.0f},
        {"solid again", [&] { box->isTrigger = false; }, 24.0f},
        {"parent inactive", [&] { holder->SetActive(false); }, -1.0f},
        {"parent active", [&] { holder->SetActive(true); }, 24.0f},
        {"disabled", [&] { box->SetEnabled(false); }, -1.0f},
        {"enabled", [&] { box->SetEnabled(true); }, 24.0f},
        {"re-parented", [&] { wall->transform()->SetParent(nullptr, false); }, 9.5f},
        {"a new collider in front",
         [&] {
             Box("Post", {0.0f, 0.0f, 4.0f}, glm::vec3(1.0f));
         },
         3.5f},
        {"destroyed: gone before the frame ends",
         [&] { GameObject::Destroy(GameObject::Find("Post")); }, 9.5f},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_NEAR(nearZ(), c.z, 1e-3f) << c.change;
    }
}

// The camera is at y 10, z -10 and tilted down by 45 degrees, so the centre ray goes forward as
// far as it goes down. The surface's top is at -1 + 0.5 = -0.5, a drop of 10.5, which puts the hit
// at z = -10 + 10.5 = 0.5. The road's top at y 0 is crossed first and must be passed over.
TEST_F(PhysicsQueryTest, ACameraRayThroughTheFingerFindsTheBackgroundUnderTheRoad) {
    GameObject* surface = Box("Surface", {0.0f, -1.0f, 0.0f}, {40.0f, 1.0f, 200.0f});
    OnLayer(surface, "StaticBackground");
    Box("Road", {0.0f, -0.25f, 0.0f}, {10.0f, 0.5f, 200.0f});
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->localPosition = {0.0f, 10.0f, -10.0f};
    eye->transform()->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});  // looking down the track
    auto* camera = eye->AddComponent<engine::Camera>();

    // The middle is worked out from the current screen size, so the expected hit holds for
    // whatever size is set.
    const glm::vec2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    auto hit = Physics::RaycastLayer(camera->ScreenPointToRay(centre), 100.0f, "StaticBackground");
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject(), surface);
    EXPECT_NEAR(hit->point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, -0.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 0.5f, 1e-2f);
    // a finger to the right of centre lands to the right of the track
    auto right = Physics::RaycastLayer(camera->ScreenPointToRay(centre + glm::vec2(100.0f, 0.0f)),
                                       100.0f, "StaticBackground");
    ASSERT_TRUE(right.has_value());
    EXPECT_GT(right->point.x, 1.0f);
}

// The layer is checked per collider, not per body: the cab and the bed belong to one truck but sit
// on different layers. From z -10 the ray meets the cab at -1 and the bed at 4 - 1 = 3, so the
// cast for "Cargo" has to go on past the cab.
TEST_F(PhysicsQueryTest, RayLooksThroughABodysCollidersOnOtherLayers) {
    GameObject* truck = GameObject::Create("Truck");
    // Kinematic, so gravity does not pull the truck out of the ray's way while the frames run.
    truck->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Box("Cab", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, truck->transform());
    GameObject* bed = Box("Bed", {0.0f, 0.0f, 4.0f}, {2.0f, 2.0f, 2.0f}, truck->transform());
    OnLayer(bed, "Cargo");
    RunFrames(2);

    auto hit = Physics::RaycastLayer({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}, 50.0f, "Cargo");
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, bed->GetComponent<engine::BoxCollider>());
    // The bed has no Rigidbody of its own; the hit names the one on its parent.
    EXPECT_EQ(hit->rigidbody, truck->GetComponent<engine::Rigidbody>());
    EXPECT_NEAR(hit->point.z, 3.0f, 1e-3f);
    auto nearest = Physics::Raycast({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->collider->gameObject()->name(), "Cab");
}

TEST_F(PhysicsQueryTest, MeshCollidersFromTrianglesOrFromTheModelLoader) {
    // a ramp-free ground quad given directly, and a second one supplied by the loader hook
    const std::vector<glm::vec3> quad = {
        {-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}};
    // Both triangles are wound so that the cross product of their first two edges points to +y,
    // the side the ball lands on and the downward ray hits.
    const std::vector<std::uint32_t> triangles = {0, 2, 1, 0, 3, 2};
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<engine::MeshCollider>()->SetMesh(quad, triangles);

    int asked = 0;
    // The hook fills v and i and returns true, or returns false for a name it does not know. It
    // captures the locals by reference, which is why TearDown has to remove it.
    engine::MeshCollider::SetMeshProvider([&](const engine::MeshCollider& c,
                                              std::vector<glm::vec3>& v,
                                              std::vector<std::uint32_t>& i) {
        // Counted before the name is checked, so a refused request counts too: one for
        // "Models/Quad" and one for "Models/Missing" make the 2 expected below. Ground got its
        // triangles directly and does not ask.
        ++asked;
        if (c.mesh != "Models/Quad") {
            return false;
        }
        v = quad;
        i = triangles;
        return true;
    });
    GameObject* far = GameObject::Create("Far");
    far->transform()->localPosition = {40.0f, -2.0f, 0.0f};
    // Twice the width about x 40 covers x 20 to 60. Unscaled it would end at 50, and the ray at x
    // 55 would miss.
    far->transform()->localScale = {2.0f, 1.0f, 2.0f};
    far->AddComponent<engine::MeshCollider>()->mesh = "Models/Quad";
    GameObject* unknown = GameObject::Create("Unknown");
    unknown->AddComponent<engine::MeshCollider>()->mesh = "Models/Missing";

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->localPosition = {3.0f, 5.0f, 0.0f};
    // At rest on the quad at y 0, the ball's centre is one radius up, at 0.5.
    ball->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    ball->AddComponent<engine::Rigidbody>();
    RunFrames(150);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);

    auto hit = Physics::Raycast({55.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value()) << "the loaded quad, scaled to reach x = 60";
    EXPECT_EQ(hit->collider->gameObject(), far);
    EXPECT_NEAR(hit->point.y, -2.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(asked, 2) << "once per collider, not once per step";
}

// Three ways to get a drawn mesh into a collider: by its name, from the MeshRenderer beside it
// when no name is given, and from a mesh object passed in. A ray dropped on each shows which shape
// it got.
TEST_F(PhysicsQueryTest, MeshCollidersTakeTheDrawnMeshes) {
    // by name, as a renderer names them, and the renderer's own on the same object
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<engine::MeshCollider>()->mesh = "Box";
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform()->localPosition = {5.0f, 0.0f, 0.0f};
    ramp->transform()->localScale = glm::vec3(2.0f);
    ramp->AddComponent<engine::MeshRenderer>()->mesh = engine::Primitives::Find("Wedge");
    ramp->AddComponent<engine::MeshCollider>();
    GameObject* copy = GameObject::Create("Copy");
    copy->transform()->localPosition = {-5.0f, 0.0f, 0.0f};
    copy->AddComponent<engine::MeshCollider>()->SetMesh(*engine::Primitives::Find("Cylinder"));

    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    // Off the centre and the diagonals of the top face, so the ray does not land on an edge shared
    // by two triangles.
    auto top = Physics::Raycast({0.2f, 5.0f, 0.3f}, down);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->collider->gameObject(), crate);
    EXPECT_NEAR(top->point.y, 0.5f, 1e-3f);
    // the wedge, twice the size, rises from 0 at its front to 2 at its back
    auto slope = Physics::Raycast({5.0f, 5.0f, 0.0f}, down);
    ASSERT_TRUE(slope.has_value());
    EXPECT_EQ(slope->collider->gameObject(), ramp);
    EXPECT_NEAR(slope->point.y, 0.0f, 1e-3f) << "half way up a ramp from −1 to 1";
    // A flat top would give a z of 0 here, so the lean towards -z tells the wedge from a box.
    EXPECT_LT(slope->normal.z, -0.3f) << "the slope faces the front";
    auto drum = Physics::Raycast({-5.0f, 5.0f, 0.0f}, down);
    ASSERT_TRUE(drum.has_value());
    EXPECT_NEAR(drum->point.y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
