/*
 * Resets the scene-wide light, fog and sky values and overwrites them from a scene's settings
 * object. A handler handed to SceneManager during static initialisation does both in that order,
 * so a key the scene leaves out gets its default and not the previous scene's value. Problems come
 * back from Apply as one string, which the handler logs as a warning under the active scene's
 * name.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

const bool handlerRegistered = [] {
    SceneManager::AddSettingsHandler([](const nlohmann::json& settings) {
        RenderSettings::ResetToDefaults();
        const std::string problems = RenderSettings::Apply(settings);
        if (!problems.empty()) {
            Debug::LogWarning("scene " + SceneManager::activeSceneName() + ": " + problems);
        }
    });
    return true;
}();

}  // namespace

// These values repeat the initialisers in the header. Change both together, or the state before
// the first reset differs from the state after it.
void RenderSettings::ResetToDefaults() {
    ambientLight = {0.4f, 0.4f, 0.45f, 1.0f};
    fog = false;
    fogColor = {0.75f, 0.8f, 0.85f, 1.0f};
    fogDensity = 0.01f;
    skyTopColor = {0.23f, 0.47f, 0.78f, 1.0f};
    skyHorizonColor = {0.78f, 0.85f, 0.91f, 1.0f};
    skyBottomColor = {0.78f, 0.85f, 0.91f, 1.0f};
}

std::string RenderSettings::Apply(const nlohmann::json& settings) {
    if (!settings.is_object()) {
        return "settings must be an object";
    }
    std::string problems;
    LoadContext ctx("settings", nullptr, nullptr);
    for (const auto& [key, value] : settings.items()) {
        // The try sits inside the loop, so one bad value is reported and the remaining keys are
        // still applied. Two failures come back as "first; second".
        try {
            if (key == "ambientLight") {
                FieldCodec<Color>::Read(value, ambientLight, ctx, key);
            } else if (key == "fog") {
                FieldCodec<bool>::Read(value, fog, ctx, key);
            } else if (key == "fogColor") {
                FieldCodec<Color>::Read(value, fogColor, ctx, key);
            } else if (key == "fogDensity") {
                FieldCodec<float>::Read(value, fogDensity, ctx, key);
            } else if (key == "skyTopColor") {
                FieldCodec<Color>::Read(value, skyTopColor, ctx, key);
            } else if (key == "skyHorizonColor") {
                FieldCodec<Color>::Read(value, skyHorizonColor, ctx, key);
            } else if (key == "skyBottomColor") {
                FieldCodec<Color>::Read(value, skyBottomColor, ctx, key);
            }
            // other keys belong to other handlers (physics, audio)
        } catch (const AssetError& e) {
            problems += (problems.empty() ? "" : "; ") + std::string(e.what());
        }
    }
    return problems;
}

}  // namespace engine
