#pragma once
// Where animated values that are not part of a Transform go. A clip curve on
// "material._TronPower" is handed to the handler registered for the prefix
// "material" as (target object, "_TronPower", value); the renderer registers it
// and sets the float on the object's material. Without a handler the value is
// dropped, so animation never depends on a renderer being there.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class AnimatedProperties {
public:
    /// Called with the object the curve's path names, the name after the prefix and the value.
    using Handler = std::function<void(GameObject& target, std::string_view property, float value)>;

    /// Replaces any handler for the prefix; an empty handler removes it.
    static void Register(std::string prefix, Handler handler);
    /// Applies "prefix.name" = value; false when no handler takes the prefix.
    static bool Apply(GameObject& target, std::string_view property, float value);
};

}  // namespace engine
