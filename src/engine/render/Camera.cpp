/*
 * Builds view and projection matrices from a camera's Transform and lens fields, and converts
 * points between world, viewport and screen. Enabled cameras sit in the RenderRegistry list, from
 * which main() picks one. The drawn variants add the drawn offsets to the eye and field of view,
 * while the point conversions use the plain matrices and so ignore those offsets. Converted points
 * carry view depth in z, which ScreenToWorldPoint expects back.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/EnumField.h"
#include "engine/render/RenderRegistry.h"

VONDREL_ENUM_FIELD(engine::Camera::ClearFlags, {"Sky", "SolidColor", "Depth", "Nothing"})

namespace engine {

VONDREL_REGISTER(Camera) {
    cls.Field("fieldOfView", &Camera::fieldOfView);
    cls.Field("nearClipPlane", &Camera::nearClipPlane);
    cls.Field("farClipPlane", &Camera::farClipPlane);
    cls.Field("clearFlags", &Camera::clearFlags);
    cls.Field("backgroundColor", &Camera::backgroundColor);
    cls.Field("depth", &Camera::depth);
    cls.Field("cullingMask", &Camera::cullingMask);
    cls.Field("drawnFieldOfViewOffset", &Camera::drawnFieldOfViewOffset);
    cls.Field("drawnEyeOffset", &Camera::drawnEyeOffset);
}

Camera::~Camera() {
    // Removed here too, so the list keeps no dangling pointer whether or not OnDisable ran first.
    RenderRegistry::cameras().Remove(this);
}
void Camera::OnEnable() {
    RenderRegistry::cameras().Add(this);
}
void Camera::OnDisable() {
    RenderRegistry::cameras().Remove(this);
}

// The lowest depth wins, and equal depths go to the lower object id, so the list's order does not
// matter. A tagged camera at depth 5 still beats an untagged one at 0. Returns nullptr when no
// camera is listed.
Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* lowest = nullptr;
    for (Camera* c : RenderRegistry::cameras().items()) {
        const auto before = [](const Camera* a, const Camera* b) {
            return b == nullptr || a->depth < b->depth ||
                   (a->depth == b->depth && a->gameObject()->id() < b->gameObject()->id());
        };
        if (c->gameObject()->tag == "MainCamera" && before(c, tagged)) {
            tagged = c;
        }
        if (before(c, lowest)) {
            lowest = c;
        }
    }
    return tagged != nullptr ? tagged : lowest;
}

float Camera::aspect() const {
    return Screen::height() > 0
               ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
               : 1.0f;
}

namespace {

glm::mat4 ViewFrom(const glm::vec3& eye, const glm::quat& rotation) {
    // the camera's own axes are view space: scale on the camera object is ignored
    return glm::affineInverse(glm::translate(glm::mat4(1.0f), eye) * glm::mat4_cast(rotation));
}

}  // namespace

glm::mat4 Camera::worldToCameraMatrix() const {
    return ViewFrom(transform()->position(), transform()->rotation());
}

glm::mat4 Camera::projectionMatrix() const {
    // Left-handed with depth from -1 to 1; ScreenPointToRay relies on that range for its near and
    // far points.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

float Camera::drawnFieldOfView() const {
    // The clamp keeps the projection finite, as it breaks down at 0 and 180 degrees: 170 with an
    // offset of 20 is drawn at 179.
    return std::clamp(fieldOfView + drawnFieldOfViewOffset, 1.0f, 179.0f);
}

glm::vec3 Camera::drawnPosition() const {
    // The offset is along the camera's own axes, so it turns with the camera.
    return transform()->position() + transform()->rotation() * drawnEyeOffset;
}

glm::mat4 Camera::drawnWorldToCameraMatrix() const {
    return ViewFrom(drawnPosition(), transform()->rotation());
}

glm::mat4 Camera::drawnProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(drawnFieldOfView()), aspect(), nearClipPlane,
                                 farClipPlane);
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixels) const {
    // Maps pixels to -1..1 with y growing upwards: x = 960 on a 1920-wide screen gives 0. The
    // floor of 1 avoids dividing by a zero-sized screen.
    const glm::vec2 ndc(2.0f * pixels.x / static_cast<float>(std::max(Screen::width(), 1)) - 1.0f,
                        2.0f * pixels.y / static_cast<float>(std::max(Screen::height(), 1)) - 1.0f);
    const glm::mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    // The ray starts on the near plane, not at the eye.
    ray.origin = glm::vec3(nearPoint);
    ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
    return ray;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // A point level with the eye has w = 0 and no projection, so the viewport centre stands in.
    // Behind the camera w is negative and x and y come out mirrored; callers can tell by a
    // negative z.
    if (std::abs(clip.w) < 1e-12f) {
        return {0.5f, 0.5f, view.z};
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()),
            v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screen));
    // the ray's direction has depth component forward·direction per unit
    const glm::vec3 forward = transform()->forward();
    const glm::vec3 eye = transform()->position();
    const float along = glm::dot(ray.direction, forward);
    if (along <= 1e-6f) {
        return eye;
    }
    // screen.z is depth along forward, so the slanted distance is longer: depth 10 at 60 degrees
    // off axis has along = 0.5 and lies 20 units away. Measuring from the eye works because the
    // ray's line passes through it.
    return eye + ray.direction * (screen.z / along);
}

}  // namespace engine
