/*
 * Keeps a table of 32 layer names indexed by layer number, where an empty string marks a free
 * number. It starts with the engine's five names, Declare fills further slots, and lookups search
 * it from 0 upwards. GetMask builds on NameToLayer to turn names into bits.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Check.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// declared at startup and never changed while the game runs
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        // Number 3 stays empty here, so Declare can still give it away.
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::Declare(int layer, std::string_view name) {
    VONDREL_CHECK(layer >= 0 && layer < kCount && !name.empty(),
                  "Layers::Declare: a layer is a number from 0 to 31 with a name");
    auto& names = Names();
    const int existing = NameToLayer(name);
    // Repeating a declaration with the same number passes. With "UI" at 5, declaring "UI" as 8
    // fails here, and declaring another name as 5 fails the next check.
    VONDREL_CHECK(existing < 0 || existing == layer, "Layers::Declare: '" + std::string(name) +
                                                         "' is layer " + std::to_string(existing) +
                                                         " already; give it one number");
    std::string& slot = names[static_cast<size_t>(layer)];
    VONDREL_CHECK(slot.empty() || slot == name,
                  "Layers::Declare: layer " + std::to_string(layer) + " is '" + slot +
                      "' already; choose a free number for '" + std::string(name) + "'");
    slot = std::string(name);
    return layer;
}

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        // Without the test for an empty name, "" would match the first free slot and come back as
        // a layer.
        if (!name.empty() && names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) {
        return {};
    }
    return Names()[static_cast<size_t>(layer)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // The unsigned 1u lets layer 31 use the top bit. "Water" and "UI" together give 16 |
            // 32 = 48.
            mask |= 1u << layer;
        } else {
            Debug::LogError("Layers::GetMask: '" + std::string(name) +
                            "' is not a layer (declared: " + DeclaredNames() + ")");
        }
    }
    return mask;
}

std::string Layers::DeclaredNames() {
    std::string list;
    for (const std::string& name : Names()) {
        if (!name.empty()) {
            list += (list.empty() ? "" : ", ") + ("'" + name + "'");
        }
    }
    return list;
}

}  // namespace engine
