#pragma once
// Lighting, fog and sky for the whole scene. Every scene load resets them and
// then applies the scene's "settings" object; the game may change them at run
// time.
//
//   "settings": {"ambientLight": "#6A7080", "fog": true, "fogColor": "#C8D8E8",
//                "fogDensity": 0.012, "skyTopColor": "#3A78C8",
//                "skyHorizonColor": "#C8D8E8", "skyBottomColor": "#C8D8E8"}
//
// Fog is exponential squared: a surface d units away keeps exp(−(density·d)²)
// of its own colour.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class RenderSettings {
public:
    static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    static inline bool fog = false;
    static inline Color fogColor{0.75f, 0.8f, 0.85f, 1.0f};
    static inline float fogDensity = 0.01f;
    static inline Color skyTopColor{0.23f, 0.47f, 0.78f, 1.0f};
    static inline Color skyHorizonColor{0.78f, 0.85f, 0.91f, 1.0f};
    static inline Color skyBottomColor{0.78f, 0.85f, 0.91f, 1.0f};

    static void ResetToDefaults();
    /// Applies a scene's settings; returns what it could not use ("" when all was fine).
    static std::string Apply(const nlohmann::json& settings);
};

}  // namespace engine
