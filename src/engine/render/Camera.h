#pragma once
// A perspective camera. It looks along its transform's +z with +y up and +x
// to the right (the world is left-handed), so a point to the camera's right
// lands on the right of the screen. Screen points are pixels of the drawable,
// origin bottom-left, as engine::Input reports them.
//
//   {"class": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
//    "clearFlags": "Sky", "backgroundColor": "#202830", "depth": 0}
//
// clearFlags: Sky (the gradient of RenderSettings), SolidColor (backgroundColor),
// Depth (keep the colour of cameras drawn before), Nothing.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera : public Component {
    VONDREL_CLASS(Camera)
public:
    enum class ClearFlags { Sky, SolidColor, Depth, Nothing };

    ~Camera() override;

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearFlags clearFlags = ClearFlags::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Cameras draw in order of depth, lowest first.
    float depth = 0.0f;
    /// Layers this camera draws, one bit per layer.
    int cullingMask = -1;
    /// Drawing only: degrees added to fieldOfView and an eye offset in the camera's own axes,
    /// for lens effects. Rays and projected points keep the plain view, so a pointer picks
    /// the same world point whatever the picture does.
    float drawnFieldOfViewOffset = 0.0f;
    glm::vec3 drawnEyeOffset{0.0f};

    /// The enabled camera tagged "MainCamera", else the enabled one of lowest depth; nullptr if
    /// none.
    static Camera* main();

    /// Width over height of the screen.
    float aspect() const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    /// The view and projection the picture is drawn with (the drawn offsets applied).
    glm::vec3 drawnPosition() const;
    glm::mat4 drawnWorldToCameraMatrix() const;
    glm::mat4 drawnProjectionMatrix() const;
    float drawnFieldOfView() const;

    /// From the near plane through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(const glm::vec2& pixels) const;
    /// x, y in screen pixels (origin bottom-left), z the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// x, y in screen pixels, z the distance in front of the camera, to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// x, y in 0–1 across the screen (origin bottom-left), z the distance in front.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
