/*
 * Turns scene names into resource paths and swaps the world's objects for those of a scene
 * document. LoadScene only records a path in the runtime's State; FlushPendingLoad later takes it
 * out and passes it to LoadSceneNow. That builds the new objects, records the new name, gives the
 * settings to the handlers and then activates the roots, in that order.
 */
#include "engine/core/SceneManager.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct State {
    static constexpr int kRuntimeRank = 20;
    static constexpr const char* kRuntimeName = "scenes";
    std::string active;
    std::string pending;
};

State& Get() {
    return Runtime::Part<State>();
}

// registered once by the subsystems' set-up, for every run
std::vector<std::function<void(const nlohmann::json&)>>& SettingsHandlers() {
    static std::vector<std::function<void(const nlohmann::json&)>> handlers;
    return handlers;
}

}  // namespace

// Applying it twice changes nothing, which matters because a pending name passes through it in
// LoadScene and again in LoadSceneNow.
std::string SceneManager::ResourcePath(std::string_view name) {
    if (name.find('/') == std::string_view::npos) {
        return "Scenes/" + std::string(name);
    }
    return std::string(name);
}

void SceneManager::LoadScene(std::string_view name) {
    // A later request before the flush overwrites an earlier one.
    Get().pending = ResourcePath(name);
}

const std::string& SceneManager::activeSceneName() {
    return Get().active;
}

bool SceneManager::hasPendingLoad() {
    return !Get().pending.empty();
}

const std::string& SceneManager::pendingSceneName() {
    return Get().pending;
}

void SceneManager::FlushPendingLoad() {
    if (Get().pending.empty()) {
        return;
    }
    const std::string name = std::move(Get().pending);
    // Emptied before the load, so a LoadScene call made during activation is kept for the next
    // flush.
    Get().pending.clear();
    LoadSceneNow(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    const std::string path = ResourcePath(name);
    const Prefab* doc = Resources::Load<Prefab>(path);
    // Tested before anything is destroyed, so an unknown scene leaves the current objects in
    // place.
    if (doc == nullptr || !doc->document.contains("objects")) {
        Debug::LogError("scene " + path + " does not exist");
        return false;
    }
    World& world = World::Get();
    world.DestroyNonPersistent();
    std::vector<GameObject*> roots;
    try {
        roots = BuildSceneObjects(doc->document, "scene " + path);
    } catch (const AssetError& e) {
        Debug::LogError(e.what());
        return false;
    }
    Get().active = path;
    Trace::Emit("scene", {{"name", path}});
    const nlohmann::json settings = doc->document.value("settings", nlohmann::json::object());
    for (const auto& handler : SettingsHandlers()) {
        handler(settings);
    }
    // Last, so waking components already see the new activeSceneName and the applied settings.
    for (GameObject* root : roots) {
        world.Activate(root);
    }
    return true;
}

void SceneManager::AddSettingsHandler(std::function<void(const nlohmann::json&)> handler) {
    SettingsHandlers().push_back(std::move(handler));
}

void SceneManager::Reset() {
    Get().active.clear();
    Get().pending.clear();
}

}  // namespace engine
