#pragma once
// Scenes by resource path ("Scenes/MenuScene"; "MenuScene" means the same).
// Loading replaces every object that is not marked to survive scene loads. The
// load happens at the end of the frame it was asked for; Awake runs for every
// object of the new scene before any Start, and Start before the first Update.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class SceneManager {
public:
    /// Asks for a scene; it replaces the current one at the end of this frame.
    static void LoadScene(std::string_view name);
    static const std::string& activeSceneName();
    /// Main loop and tests: replaces the scene now. False (and a log line) when it does not load.
    static bool LoadSceneNow(std::string_view name);
    /// Main loop: performs a load asked for during the frame.
    static void FlushPendingLoad();
    static bool hasPendingLoad();
    /// The scene asked for with LoadScene this frame, or empty.
    static const std::string& pendingSceneName();
    /// Called with a scene's "settings" object whenever a scene loads (lighting, fog, sky).
    static void AddSettingsHandler(std::function<void(const nlohmann::json& settings)> handler);
    /// "Scenes/MenuScene" from "MenuScene" or "Scenes/MenuScene".
    static std::string ResourcePath(std::string_view name);
    /// Tests: forget the active scene and any pending load.
    static void Reset();
};

}  // namespace engine
