#pragma once
// Named layers (up to 32), such as "Default", "UI" and "StaticBackground".
// A name gets its number on first use; content and code agree by name.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    /// The layer's number, assigning the next free one to a new name; −1 when all 32 are used.
    static int NameToLayer(std::string_view name);
    /// "" for an unused number.
    static std::string LayerToName(int layer);
    /// A bit mask of the named layers.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
