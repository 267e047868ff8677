// Coordinates and Euler conventions the game's numbers depend on.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Transform;

namespace {

// Compares each component within 1e-4, since results that pass through sines and cosines are
// rarely exact in float.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing_support::WorldFixture {};

TEST_F(TransformTest, PitchMinus30LiftsTheNoseAndYawMinus45TurnsLeft) {
    // Turning +z by -30 degrees about x gives y = sin 30 = 0.5 and z = cos 30 = 0.866; the bounds
    // sit just under both.
    const glm::vec3 nose = Transform::EulerToQuat({-30, 0, 0}) * glm::vec3(0, 0, 1);
    EXPECT_GT(nose.y, 0.49f);
    EXPECT_GT(nose.z, 0.86f);
    // Yaw of -45 gives x = -sin 45 = -0.707, which is left when facing +z.
    const glm::vec3 heading = Transform::EulerToQuat({0, -45, 0}) * glm::vec3(0, 0, 1);
    EXPECT_LT(heading.x, -0.7f);
}

TEST_F(TransformTest, EulerRoundTripsInZThenXThenYOrder) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-30, 0, 0}, {0, 315, 0}, {80, 170, 5}};
    for (const glm::vec3& euler : cases) {
        const glm::quat q = Transform::EulerToQuat(euler);
        // Compares rotated axes instead of angles, because different triples can mean the same
        // rotation: 315 and -45 degrees of yaw, for example. Forward and up together fix the whole
        // orientation.
        ExpectNear(Transform::EulerToQuat(Transform::QuatToEuler(q)) * glm::vec3(0, 0, 1),
                   q * glm::vec3(0, 0, 1));
        ExpectNear(Transform::EulerToQuat(Transform::QuatToEuler(q)) * glm::vec3(0, 1, 0),
                   q * glm::vec3(0, 1, 0));
    }
    // z is applied first: roll then pitch differs from pitch then roll
    const glm::quat zx = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                         glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // With z first, +x turns to +y and the pitch then takes it to +z. In the other order the pitch
    // leaves +x alone and the result would be +y.
    ExpectNear(Transform::EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), zx * glm::vec3(1, 0, 0));
}

TEST_F(TransformTest, ChildrenFollowTheirParentAndReparentingKeepsTheWorldPose) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->transform()->localPosition = {0, 0, 10};
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    child->transform()->localPosition = {0, 0, 1};
    // The parent's yaw of 90 turns the child's local (0, 0, 1) into (1, 0, 0), and adding the
    // parent's (0, 0, 10) gives (1, 0, 10).
    ExpectNear(child->transform()->position(), {1, 0, 10});
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), {1, 0, 10});
    // Keeping the world pose means the local position is worked out backwards: (1, 0, 10) less the
    // parent's position is (1, 0, 0), and undoing the yaw gives (0, 0, 1).
    child->transform()->SetParent(parent->transform(), true);
    ExpectNear(child->transform()->localPosition, {0, 0, 1});
}

}  // namespace
