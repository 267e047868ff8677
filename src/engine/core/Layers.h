#pragma once
// Named layers (up to 32). The engine's own are "Default", "TransparentFX",
// "Ignore Raycast", "Water" and "UI"; the game declares the rest once, before
// any run, with Layers::Declare (src/app/GameLayers.cpp). A name that was not
// declared is no layer: a template naming one fails to load, so a misspelt
// layer cannot pass --check-assets.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    /// Makes a layer of this number and name (startup registration); a check
    /// failure when the number or the name is already another layer's.
    static int Declare(int layer, std::string_view name);
    /// The layer's number; −1 for a name that was not declared.
    static int NameToLayer(std::string_view name);
    /// "" for an unused number.
    static std::string LayerToName(int layer);
    /// A bit mask of the named layers; an undeclared name adds nothing and is logged.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Every declared name, for messages ("Default", "UI", …).
    static std::string DeclaredNames();
};

}  // namespace engine
