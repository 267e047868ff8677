#pragma once
// The light, ambient colour, fog and sky of each theme. Jungle, Lava and Snow
// draw no sky: the camera clears to the theme's fog colour, so the fogged
// distance melts into the background. WheatField and Railroad keep the scene's
// sky. Every array is indexed by GameTheme.
//
// Exists once in the ride scene (Instance()); a second one takes over.

#include <array>
#include <glm/vec3.hpp>

#include "data/UserConfig.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Light;
}

class BackgroundLightingController : public engine::SceneSingleton<BackgroundLightingController> {
    VONDREL_CLASS(BackgroundLightingController)

    template <class T>
    using ByTheme = std::array<T, UserConfig::themeCount>;

    /// Whether the theme draws the scene's sky (otherwise the camera clears to its fog).
    static bool DrawsSky(UserConfig::GameTheme theme);

    /// Light, ambient colour, fog and sky of the theme.
    void SetLightEnvironment(UserConfig::GameTheme theme);

    /// The scene's directional light.
    engine::Light* light = nullptr;
    ByTheme<engine::Color> ambientLightColor{};
    ByTheme<bool> isDirectionLightOn{true, true, true, true, true};
    ByTheme<engine::Color> directionLightColor{};
    ByTheme<float> directionLightIntencity{1, 1, 1, 1, 1};
    /// Euler degrees.
    ByTheme<glm::vec3> directionLightRot{};
    ByTheme<engine::Color> fogColor{};
    /// Exponential-squared density; 0 turns the fog off.
    ByTheme<float> fogDensity{};
};
