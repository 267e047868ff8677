/*
 * Lists lights in the render registry while they are enabled, drops them on disable and again on
 * destruction, and picks from that list the one that lights the scene.
 */
#include "engine/render/Light.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

VONDREL_REGISTER(Light) {
    cls.Field("color", &Light::color);
    cls.Field("intensity", &Light::intensity);
}

Light::~Light() {
    RenderRegistry::lights().Remove(this);
}
void Light::OnEnable() {
    RenderRegistry::lights().Add(this);
}
void Light::OnDisable() {
    RenderRegistry::lights().Remove(this);
}

glm::vec3 Light::direction() const {
    return glm::normalize(transform()->forward());
}

// The lowest game object id wins, whatever the list order: ids 7, 3 and 5 give 3. An empty list
// gives nullptr.
Light* Light::sun() {
    const auto& lights = RenderRegistry::lights().items();
    Light* first = nullptr;
    for (Light* l : lights) {
        if (first == nullptr || l->gameObject()->id() < first->gameObject()->id()) {
            first = l;
        }
    }
    return first;
}

}  // namespace engine
