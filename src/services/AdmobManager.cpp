#include "services/AdmobManager.h"

#include "engine/core/GameObject.h"

VONDREL_REGISTER(AdmobManager) {}

AdmobManager* AdmobManager::GetSharedInstance() {
    if (_instance == nullptr) {
        engine::GameObject* object = engine::GameObject::Create("AdmobManager");
        _instance = object->AddComponent<AdmobManager>();
        engine::GameObject::DontDestroyOnLoad(object);
    }
    return _instance;
}

AdmobManager::~AdmobManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}
