/*
 * Checks how a camera turns world points into screen points and rays, and how it differs from the
 * view that is drawn. The fixture makes one camera on a 450 by 800 screen, so the middle is (225,
 * 400) in the expected values. The tests pose the camera, project points with it, and compare the
 * results with its Transform or send them back through the inverse calls. The last test is about
 * which of two cameras counts as the main one.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderQueue.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;

class CameraTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The screen size is static state shared by the whole process, and the projection depends
        // on it, so it is set before the camera is made and again in TearDown.
        engine::Screen::SetSize(450, 800);
        camera = GameObject::Create("Cam")->AddComponent<Camera>();
    }
    void TearDown() override {
        engine::Screen::SetSize(450, 800);
        WorldFixture::TearDown();
    }
    Camera* camera = nullptr;
};

// A point 10 units straight ahead must land in the middle for each pose, with z holding the
// distance in front of the camera. With the 60 degree lens one unit at that distance is about 400
// / (10 * tan 30°) = 69 pixels, well over the margin of 10. The checks on the other axis catch a
// picture that is rolled.
TEST_F(CameraTest, RightIsRightAndUpIsUpFromAnyPose) {
    // the camera turned and moved: its own right and up still map to screen right and up
    for (const glm::vec3& euler :
         {glm::vec3(0), glm::vec3(15, 0, 0), glm::vec3(0, -45, 0), glm::vec3(-20, 130, 10)}) {
        camera->transform()->SetPosition({3, 2, -5});
        camera->transform()->SetEulerAngles(euler);
        const engine::Transform& t = *camera->transform();
        const glm::vec3 ahead = t.position() + t.forward() * 10.0f;
        const glm::vec3 center = camera->WorldToScreenPoint(ahead);
        EXPECT_NEAR(center.x, 225.0f, 0.01f);
        EXPECT_NEAR(center.y, 400.0f, 0.01f);
        EXPECT_NEAR(center.z, 10.0f, 1e-3f);
        const glm::vec3 right = camera->WorldToScreenPoint(ahead + t.right());
        const glm::vec3 up = camera->WorldToScreenPoint(ahead + t.up());
        EXPECT_GT(right.x, center.x + 10.0f);
        EXPECT_NEAR(right.y, center.y, 0.01f);
        EXPECT_GT(up.y, center.y + 10.0f);
        EXPECT_NEAR(up.x, center.x, 0.01f);
    }
    // unturned, that is world +x and +y
    camera->transform()->SetEulerAngles({0, 0, 0});
    camera->transform()->SetPosition({0, 0, 0});
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 5}).x, 225.0f);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 5}).y, 400.0f);
}

TEST_F(CameraTest, RaysFromScreenPointsPassThroughWhatIsDrawnThere) {
    camera->transform()->SetPosition({1, 4, -8});
    camera->transform()->SetEulerAngles({12, 20, 0});
    for (const glm::vec3& world :
         {glm::vec3(0, 0, 10), glm::vec3(-3, 1, 4), glm::vec3(5, -2, 30)}) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // The ray needs just x and y; the depth in z is dropped here and used again by
        // ScreenToWorldPoint below.
        const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // the closest point of the ray to the world point is the point itself
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        // The allowed error grows with the distance, since a tiny error in direction moves far
        // points more.
        EXPECT_LT(glm::length(ray.GetPoint(along) - world), 1e-3f * along);
        const glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_LT(glm::length(back - world), 1e-3f * screen.z);
    }
    // the ray starts on the near plane
    const engine::Ray center = camera->ScreenPointToRay({225, 400});
    // The centre ray runs along the camera's forward, so the offset of its origin measured along
    // forward is the near distance.
    EXPECT_NEAR(
        glm::dot(center.origin - camera->transform()->position(), camera->transform()->forward()),
        camera->nearClipPlane, 1e-4f);
}

// The two drawn offsets belong to the picture alone. Points and rays are taken before they are set
// and compared exactly afterwards, so a pointer keeps picking the same thing while the view is
// widened or shifted.
TEST_F(CameraTest, DrawnOffsetsMoveThePictureButNeitherRaysNorProjectedPoints) {
    camera->transform()->SetPosition({0.5f, 6.5f, -11});
    camera->transform()->SetEulerAngles({18, 0, 0});
    const glm::vec2 pointer(300, 220);
    const engine::Ray plainRay = camera->ScreenPointToRay(pointer);
    const glm::vec3 plainPoint = camera->WorldToScreenPoint({2, 0, 10});
    const glm::mat4 plainView = camera->worldToCameraMatrix();

    camera->drawnFieldOfViewOffset = 14.0f;
    camera->drawnEyeOffset = {0, -0.5f, 1.5f};
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    EXPECT_EQ(ray.origin, plainRay.origin);
    EXPECT_EQ(ray.direction, plainRay.direction);
    EXPECT_EQ(camera->WorldToScreenPoint({2, 0, 10}), plainPoint);

    // the picture: a wider lens, and the eye moved along the camera's own axes
    const engine::CameraView view = engine::CameraView::From(*camera);
    // 60 degrees plus the offset of 14; half of 74 is the 37 used on the next line.
    EXPECT_FLOAT_EQ(camera->drawnFieldOfView(), 74.0f);
    EXPECT_NEAR(view.tanHalfY, std::tan(glm::radians(37.0f)), 1e-5f);
    const engine::Transform& t = *camera->transform();
    const glm::vec3 eye = t.position() - t.up() * 0.5f + t.forward() * 1.5f;
    EXPECT_LT(glm::distance(view.position, eye), 1e-5f);
    // A view matrix takes its own eye position to the origin, which shows that the matrix uses the
    // shifted eye too.
    EXPECT_LT(glm::distance(glm::vec3(view.view * glm::vec4(eye, 1.0f)), glm::vec3(0)), 1e-4f);
    EXPECT_NE(view.view, plainView);
    // a wider lens draws a point nearer the middle of the screen
    const glm::vec4 clip = view.projection * view.view * glm::vec4(2, 0, 10, 1);
    const glm::vec4 plainClip = camera->projectionMatrix() * plainView * glm::vec4(2, 0, 10, 1);
    // The eye also moved 1.5 forward, which alone would push the point outwards. The wider lens
    // outweighs it: x / w goes from about 0.21 to about 0.17.
    EXPECT_LT(std::abs(clip.x / clip.w), std::abs(plainClip.x / plainClip.w));
}

// With no tags the lower depth wins, the tag then beats the depth, and a disabled camera is passed
// over even when tagged. The answer follows the cameras' state at the time of the call.
TEST_F(CameraTest, MainPrefersTheTaggedCameraThenTheLowestDepth) {
    auto* second = GameObject::Create("Second")->AddComponent<Camera>();
    second->depth = -1;
    EXPECT_EQ(Camera::main(), second);
    camera->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
}

}  // namespace
