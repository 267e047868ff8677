#pragma once
// Base of every behaviour attached to a GameObject. The World calls the hooks
// in a fixed order (docs/architecture.md): Awake once when the object is first
// active, OnEnable/OnDisable on every activation change, Start once before the
// first Update, then Update and LateUpdate every frame, OnDestroy at the end of
// the frame the object was destroyed in.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class ClassInfo;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return gameObject_->transform(); }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
    /// The registered class, or nullptr for an unregistered component.
    const ClassInfo* classInfo() const { return classInfo_; }
    std::string_view className() const;

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInParent() const {
        return gameObject_->GetComponentInParent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }

    // --- lifecycle hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // --- physics hooks, called between fixed steps ---
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    // --- routines: stop when the object is deactivated or destroyed ---
    /// Runs the routine at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Calls a registered method by name after delay seconds of game time.
    void Invoke(std::string_view method, float delay);
    /// Calls fn after delay seconds of game time.
    void Invoke(std::function<void()> fn, float delay, std::string_view name = {});
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    /// Calls a registered method by name at once; false when there is none.
    bool SendMessage(std::string_view method);

private:
    friend class GameObject;
    friend class World;

    // scene singletons (SceneSingleton) take their place in the world before
    // Awake and give it back after OnDestroy; false: a duplicate that left
    virtual bool ClaimSingleton() { return true; }
    virtual void ReleaseSingleton() {}
    /// Enabled, the object's activity or its mark for destruction may have changed
    /// (before any callback of the change runs).
    virtual void OnLifeChanged() {}

    GameObject* gameObject_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
};

}  // namespace engine
