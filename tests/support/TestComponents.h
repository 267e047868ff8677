#pragma once
// Small components the engine tests build scenes from.

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine_test {

/// Appends "<label>.<hook>" to a shared log for every lifecycle call.
class Recorder : public engine::Component {
    VONDREL_CLASS(Recorder)
    static std::vector<std::string>& log();
    std::string label;
    int updates = 0;
    float speed = 0.0f;
    engine::GameObject* partner = nullptr;
    Recorder* partnerRecorder = nullptr;

    void Awake() override { log().push_back(label + ".Awake"); }
    void OnEnable() override { log().push_back(label + ".OnEnable"); }
    void Start() override { log().push_back(label + ".Start"); }
    void Update() override {
        if (updates++ == 0) {
            log().push_back(label + ".Update");
        }
    }
    void OnDisable() override { log().push_back(label + ".OnDisable"); }
    void OnDestroy() override { log().push_back(label + ".OnDestroy"); }
    void Ping() { log().push_back(label + ".Ping"); }
};

/// A service that survives scene loads; a later copy destroys itself.
class PersistentService
    : public engine::SceneSingleton<PersistentService, engine::OnDuplicate::DestroySelf> {
    VONDREL_CLASS(PersistentService)
    /// "<label>.<hook>" for Awake, OnEnable, Start and OnDestroy.
    static std::vector<std::string>& hooks();
    std::string label;
    void Awake() override {
        hooks().push_back(label + ".Awake");
        engine::GameObject::DontDestroyOnLoad(gameObject());
    }
    void OnEnable() override { hooks().push_back(label + ".OnEnable"); }
    void Start() override { hooks().push_back(label + ".Start"); }
    void OnDestroy() override { hooks().push_back(label + ".OnDestroy"); }
};

/// A screen of which the one woken last is the live one.
class ReplacingScreen : public engine::SceneSingleton<ReplacingScreen> {
    VONDREL_CLASS(ReplacingScreen)
    std::string label;
};

}  // namespace engine_test
