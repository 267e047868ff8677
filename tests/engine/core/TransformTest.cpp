// Coordinates and Euler conventions the game's numbers depend on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Transform;

namespace {

// The tests here pin down how angles become rotations and back, how parenting affects positions,
// and when a world matrix is recomputed. ExpectNear allows 1e-4 per component where rounding is
// expected. Where a shortcut or a cached value must equal the full computation, bytes are compared
// instead, which also tells -0 from 0. For cached matrices the reference is FreshWorld, which
// rebuilds the chain of parents from new objects.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing_support::WorldFixture {};

TEST_F(TransformTest, PitchMinus30LiftsTheNoseAndYawMinus45TurnsLeft) {
    // Forward is +z. A pitch of -30 turns it to y = sin 30 = 0.5 and z = cos 30 = 0.866, just
    // above the two bounds; a yaw of -45 gives x = -0.707.
    const glm::vec3 nose = Transform::EulerToQuat({-30, 0, 0}) * glm::vec3(0, 0, 1);
    EXPECT_GT(nose.y, 0.49f);
    EXPECT_GT(nose.z, 0.86f);
    const glm::vec3 heading = Transform::EulerToQuat({0, -45, 0}) * glm::vec3(0, 0, 1);
    EXPECT_LT(heading.x, -0.7f);
}

TEST_F(TransformTest, EulerRoundTripsInZThenXThenYOrder) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-30, 0, 0}, {0, 315, 0}, {80, 170, 5}};
    for (const glm::vec3& euler : cases) {
        const glm::quat q = Transform::EulerToQuat(euler);
        // Rotated vectors are compared and not the angles, since different angles can mean one
        // rotation: -30 may come back as 330. Forward and up together fix the rotation; forward
        // alone would miss a roll around itself.
        ExpectNear(Transform::EulerToQuat(Transform::QuatToEuler(q)) * glm::vec3(0, 0, 1),
                   q * glm::vec3(0, 0, 1));
        ExpectNear(Transform::EulerToQuat(Transform::QuatToEuler(q)) * glm::vec3(0, 1, 0),
                   q * glm::vec3(0, 1, 0));
    }
    // z is applied first: roll then pitch differs from pitch then roll
    const glm::quat zx = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                         glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // In a quaternion product the right factor acts first. The roll takes (1,0,0) to (0,1,0) and
    // the pitch takes that to (0,0,1); in the other order the result would be (0,1,0).
    ExpectNear(Transform::EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), zx * glm::vec3(1, 0, 0));
}

TEST_F(TransformTest, EulerAnglesOfSomeAxesAreBitForBitThoseOfAll) {
    // 90 of pitch locks the gimbal: y then takes z's turn
    const glm::vec3 cases[] = {{10, 20, 30}, {-30, 0, 0}, {0, 315, 0}, {90, 40, 10}, {-0.0f, 7, 0}};
    for (const glm::vec3& euler : cases) {
        const glm::quat q = Transform::EulerToQuat(euler);
        const glm::vec3 all = Transform::QuatToEuler(q);
        // axes is a bit mask with 1 for x, 2 for y and 4 for z, so 1 to 7 covers each non-empty
        // choice. With 5, x and z must match the full result and y must be a plain +0.
        for (int axes = 1; axes < 8; ++axes) {
            const glm::vec3 some = Transform::QuatToEuler(q, axes);
            for (int axis = 0; axis < 3; ++axis) {
                const float expected = (axes & (1 << axis)) != 0 ? all[axis] : 0.0f;
                EXPECT_EQ(std::memcmp(&some[axis], &expected, sizeof(float)), 0)
                    << "axes " << axes << ", axis " << axis << " of " << euler.x << " " << euler.y
                    << " " << euler.z;
            }
        }
    }
}

TEST_F(TransformTest, ZeroAnglesTakeNoTrigonometryAndGiveTheSameBits) {
    // the rotation as glm builds it, and its angles as the general formulas give them
    const auto reference = [](const glm::vec3& degrees) {
        // The order is y * x * z, so z acts first. The factors must keep this order and grouping,
        // because the result is compared bit for bit.
        const glm::vec3 r = glm::radians(degrees);
        return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    };
    // Brings an angle into 0 to 360: -30 becomes 330. A tiny negative such as -0.000001 rounds to
    // 360 when 360 is added, and the last line turns that into 0. A -0 is not below 0 and keeps
    // its sign.
    const auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        d = d < 0.0f ? d + 360.0f : d;
        return d >= 359.9999f ? 0.0f : d;
    };
    // Zeros of both signs are mixed with single turns, because a shortcut for zero angles can
    // easily lose the sign of a -0. A pitch of 90 reaches the branch where z is set to 0.
    const glm::vec3 cases[] = {{0, 90, 0},    {-0.0f, 33, -0.0f}, {0, -0.0f, 0}, {-0.0f, 0, 12},
                               {5, 0, -0.0f}, {0, 200, 0},        {90, 0, 0}};
    for (const glm::vec3& euler : cases) {
        const glm::quat q = Transform::EulerToQuat(euler);
        const glm::quat expected = reference(euler);
        EXPECT_EQ(std::memcmp(&q, &expected, sizeof q), 0) << euler.x << " " << euler.y;
        const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
        // glm indexes the column first, so m[2][1] is row 1 of column 2, which holds -sin x. The
        // clamp keeps a rounding overshoot past 1 from making asin return NaN.
        const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
        const float x = wrap(glm::degrees(std::asin(sx)));
        // m[0][1] and m[1][1] are cos x * sin z and cos x * cos z, so their ratio gives z. Near a
        // pitch of 90 both shrink towards 0 and the quotient means nothing, so z is fixed at 0.
        const float z =
            std::abs(sx) < 0.99999f ? wrap(glm::degrees(std::atan2(m[0][1], m[1][1]))) : 0.0f;
        const glm::vec3 angles = Transform::QuatToEuler(q);
        EXPECT_EQ(std::memcmp(&angles.x, &x, sizeof x), 0) << euler.x << " " << euler.y;
        EXPECT_EQ(std::memcmp(&angles.z, &z, sizeof z), 0) << euler.x << " " << euler.y;
    }
}

TEST_F(TransformTest, ChildrenFollowTheirParentAndReparentingKeepsTheWorldPose) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->transform()->localPosition = {0, 0, 10};
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    child->transform()->localPosition = {0, 0, 1};
    // The parent's yaw of 90 turns the child's offset (0,0,1) into (1,0,0), and adding the
    // parent's (0,0,10) gives (1,0,10).
    ExpectNear(child->transform()->position(), {1, 0, 10});
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), {1, 0, 10});
    // With true the world pose is kept and the local one is worked out again, so the child gets
    // its first offset back.
    child->transform()->SetParent(parent->transform(), true);
    ExpectNear(child->transform()->localPosition, {0, 0, 1});
}

/// The leaf's world matrix as a hierarchy that never computed one gives it: the
/// chain from the root to `leaf` copied into fresh objects.
glm::mat4 FreshWorld(const Transform* leaf) {
    std::vector<const Transform*> chain;
    for (const Transform* t = leaf; t != nullptr; t = t->parent()) {
        // Inserting at the front puts the root first, so that a copy's parent exists before the
        // copy is created.
        chain.insert(chain.begin(), t);
    }
    Transform* parent = nullptr;
    for (const Transform* original : chain) {
        Transform* copy = GameObject::Create("Copy", parent)->transform();
        // Only local values are read from the originals. Their world matrices are not asked for,
        // so building the reference cannot refresh the very state under test.
        copy->localPosition = original->localPosition;
        copy->localRotation = original->localRotation;
        copy->localScale = original->localScale;
        parent = copy;
    }
    // After the loop parent is the copy of the leaf. The leaf must not be null, or there would be
    // no copy to ask.
    return parent->localToWorldMatrix();
}

bool SameBits(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(TransformTest, WorldMatricesFollowEveryChangeOnTheWayToTheRoot) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* middle = GameObject::Create("Middle", root)->transform();
    Transform* leaf = GameObject::Create("Leaf", middle)->transform();
    Transform* other = GameObject::Create("Other")->transform();
    root->localPosition = {0, 0, 0};
    root->localScale = {2, 1, 1};
    middle->localPosition = {1, 2, 3};
    middle->SetLocalEulerAngles({0, 30, 0});
    leaf->localPosition = {0, 0, 5};
    other->localPosition = {7, 0, 0};
    other->SetLocalEulerAngles({10, 0, 0});

    struct Change {
        const char* what;
        std::function<void()> apply;
        // Kept apart from moves because a write can give a new stamp and still leave the matrix
        // the same, as the -0 row shows.
        bool restamps;  // the leaf's stamp changes
        bool moves;     // the leaf's world matrix changes
    };
    // The rows build on one another and must stay in order. Writing the same scale again needs the
    // 3 from the row before, the -0 row needs the root's x still at 0, and the old parent's move
    // counts for nothing only because the leaf has left it.
    const Change changes[] = {
        {"nothing", [] {}, false, false},
        {"the leaf's position", [&] { leaf->localPosition.Set(0, 0.5f); }, true, true},
        {"the middle's rotation",
         [&] {
             middle->Rotate({0, 0, 15});
         },
         true, true},
        {"the root's scale", [&] { root->localScale.Set(1, 3.0f); }, true, true},
        {"the same value written again", [&] { root->localScale.Set(1, 3.0f); }, false, false},
        // a sum with -0 keeps its bits: a new stamp, the same matrix
        {"0 written as -0", [&] { root->localPosition.Set(0, -0.0f); }, true, false},
        {"the root moved, looked at first through the middle",
         [&] {
             // Asking the middle first brings its matrix up to date before the leaf is read. The
             // leaf must still notice the move, so it cannot rely on finding its parent out of
             // date.
             root->localPosition += glm::vec3(0.25f, 0.0f, 0.0f);
             (void)middle->localToWorldMatrix();
         },
         true, true},
        {"the other tree", [&] { other->localPosition.Set(1, 1.0f); }, false, false},
        {"the leaf moved under the other tree", [&] { leaf->SetParent(other, false); }, true, true},
        {"its new parent moved", [&] { other->localPosition.Set(2, -4.0f); }, true, true},
        {"its old parent moved", [&] { middle->localPosition.Set(2, 9.0f); }, false, false},
        {"the leaf made a root", [&] { leaf->SetParent(nullptr, false); }, true, true},
    };
    // The first read sets the baseline, so the row that changes nothing shows that reading again
    // gives no new stamp.
    glm::mat4 previous = leaf->localToWorldMatrix();
    std::uint64_t stamp = leaf->worldStamp();
    for (const Change& change : changes) {
        change.apply();
        const glm::mat4 world = leaf->localToWorldMatrix();
        // The reference is built after the change and follows the leaf's current parents, so it
        // stays right for the rows that move the leaf to another tree.
        EXPECT_TRUE(SameBits(world, FreshWorld(leaf))) << change.what;
        EXPECT_EQ(leaf->worldStamp() != stamp, change.restamps) << change.what;
        EXPECT_EQ(!SameBits(world, previous), change.moves) << change.what;
        EXPECT_TRUE(SameBits(leaf->worldToLocalMatrix(), glm::inverse(FreshWorld(leaf))))
            << change.what;
        // Each row is measured against the one before it, not against the start, so both values
        // move on together.
        previous = world;
        stamp = leaf->worldStamp();
    }
}

}  // namespace
