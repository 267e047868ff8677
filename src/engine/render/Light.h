#pragma once
// The sun: one directional light shining along its transform's +z. With
// several enabled, the first one enabled lights the scene.
//
//   {"name": "Sun", "rotation": [50, -30, 0],
//    "components": [{"class": "Light", "color": "#FFF4E0", "intensity": 1.0}]}

#include <glm/vec3.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
    VONDREL_CLASS(Light)
public:
    ~Light() override;

    Color color = Color::White();
    float intensity = 1.0f;

    /// The direction the light travels, in world space (unit length).
    glm::vec3 direction() const;
    /// The light that lights the scene, or nullptr for ambient light alone.
    static Light* sun();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
