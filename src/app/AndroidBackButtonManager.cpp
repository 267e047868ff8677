/*
 * Keeps a stack of handlers for the back key and runs the newest one when Escape goes down.
 * Callers reach the single manager through GetSharedInstance, which creates it when there is none,
 * and push or remove handlers on it. Update then takes the top handler off, unless it is the last,
 * and calls it.
 */
#include "app/AndroidBackButtonManager.h"

#include <algorithm>

#include "engine/core/Input.h"

VONDREL_REGISTER(AndroidBackButtonManager) {}

AndroidBackButtonManager* AndroidBackButtonManager::GetSharedInstance() {
    if (_sharedInstance == nullptr) {
        engine::GameObject* go = engine::GameObject::Create("AndroidBackButtonManager");
        // The result is not kept: Awake sets the shared pointer that is returned below.
        go->AddComponent<AndroidBackButtonManager>();
        engine::GameObject::DontDestroyOnLoad(go);
    }
    return _sharedInstance;
}

void AndroidBackButtonManager::Awake() {
    _sharedInstance = this;
}

void AndroidBackButtonManager::OnDestroy() {
    if (_sharedInstance == this) {
        _sharedInstance = nullptr;
    }
}

void AndroidBackButtonManager::SetBackButtonEvent(VoidCallback backButtonEvent) {
    _backButtonEventList.push_back(std::move(backButtonEvent));
}

void AndroidBackButtonManager::RemoveBackButtonEvent(const VoidCallback& backButtonEvent) {
    const auto it =
        std::find(_backButtonEventList.begin(), _backButtonEventList.end(), backButtonEvent);
    if (it != _backButtonEventList.end()) {
        _backButtonEventList.erase(it);
    }
}

void AndroidBackButtonManager::ClearBackButtonEvent() {
    _backButtonEventList.clear();
}

void AndroidBackButtonManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || _backButtonEventList.empty()) {
        return;
    }
    // a copy: the handler usually removes itself, or pushes a new panel
    const VoidCallback top = _backButtonEventList.back();
    // With a base and a panel handler, the first press runs the panel's and later ones the base's.
    if (_backButtonEventList.size() > 1) {
        _backButtonEventList.pop_back();  // the scene's base handler stays
    }
    top();
}
