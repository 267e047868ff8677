#pragma once
// The default handler of "material.<name>" curves: the float goes to every
// material of every renderer on the curve's target object. Like any animated
// property it changes that object only: each renderer gets its own copies of its
// materials the first time (Renderer::materials), so the shared ones, and the
// other objects drawn with them, are left alone. Registered at start-up;
// AnimatedProperties::Register("material", …) replaces it.

#include <string_view>

namespace engine {

class GameObject;

class RendererMaterialCurves {
public:
    static void Apply(GameObject& target, std::string_view property, float value);
};

}  // namespace engine
