/*
 * Applies one theme's look by copying its entry from the per-theme arrays into the camera, the
 * directional light and the global render settings. BackgroundManager calls it at the start of
 * building a stage. The fog colour serves twice, as fog and as the camera's background in themes
 * without a sky, so the two always match.
 */
#include "ride/stage/BackgroundLightingController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

using GameTheme = UserConfig::GameTheme;

VONDREL_REGISTER(BackgroundLightingController) {
    cls.Field("light", &BackgroundLightingController::light)
        .Field("ambientLightColor", &BackgroundLightingController::ambientLightColor)
        .Field("isDirectionLightOn", &BackgroundLightingController::isDirectionLightOn)
        .Field("directionLightColor", &BackgroundLightingController::directionLightColor)
        .Field("directionLightIntencity", &BackgroundLightingController::directionLightIntencity)
        .Field("directionLightRot", &BackgroundLightingController::directionLightRot)
        .Field("fogColor", &BackgroundLightingController::fogColor)
        .Field("fogDensity", &BackgroundLightingController::fogDensity);
}

bool BackgroundLightingController::DrawsSky(GameTheme theme) {
    return theme != GameTheme::Jungle && theme != GameTheme::Lava && theme != GameTheme::Snow;
}

void BackgroundLightingController::SetLightEnvironment(GameTheme theme) {
    const int t = static_cast<int>(theme);
    // Guards every array access below. It returns before anything is changed, so a bad theme never
    // leaves half of a new look behind.
    if (t < 0 || t >= UserConfig::themeCount) {
        engine::Debug::LogWarning("BackgroundLightingController: theme " + std::to_string(t) +
                                  " is not a theme; the scene's lighting stays");
        return;
    }
    const auto i = static_cast<size_t>(t);
    // Themes with a sky leave the camera's clear settings as the scene has them.
    if (!DrawsSky(theme)) {
        if (engine::Camera* camera = engine::Camera::main()) {
            camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
            camera->backgroundColor = fogColor[i];
        }
    }
    // The light is optional; without one, ambient light and fog are still set.
    if (light != nullptr) {
        light->SetEnabled(isDirectionLightOn[i]);
        light->color = directionLightColor[i];
        light->transform()->SetEulerAngles(directionLightRot[i]);
        light->intensity = directionLightIntencity[i];
    }
    engine::RenderSettings::ambientLight = ambientLightColor[i];
    engine::RenderSettings::fogColor = fogColor[i];
    engine::RenderSettings::fogDensity = fogDensity[i];
    // The switch follows from the density, so 0 turns fog off and there is no separate flag to
    // keep in step.
    engine::RenderSettings::fog = fogDensity[i] > 0.0f;
}
