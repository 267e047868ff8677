/*
 * Passes an animated float to Material::SetFloat by property name, looping over the target's
 * renderers and their materials; a target that has none is passed over without an error.
 */
#include "engine/animation/RendererMaterialCurves.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

const bool registered = [] {
    AnimatedProperties::Register("material", RendererMaterialCurves::Apply);
    return true;
}();

}  // namespace

void RendererMaterialCurves::Apply(GameObject& target, std::string_view property, float value) {
    for (Renderer* renderer : target.GetComponents<Renderer>()) {
        for (Material* material : renderer->materials()) {
            material->SetFloat(property, value);
        }
    }
}

}  // namespace engine
