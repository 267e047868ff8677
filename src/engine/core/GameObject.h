#pragma once
// A named object in the scene: a transform, components, an active flag and a
// layer. Objects are owned by the World; Destroy takes effect at the end of
// the frame, so pointers stay valid until then.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class Component;
class ClassInfo;
class World;

class GameObject {
public:
    /// Creates an active object at the top of the hierarchy (or under parent).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// Queues the object and its children for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    /// Queues one component for removal at the end of the frame.
    static void Destroy(Component* component);
    /// Marks a top-level object (or the top of its hierarchy) to survive scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    /// Finds an active object by name or by a path "Root/Child".
    static GameObject* Find(std::string_view nameOrPath);
    /// True while an object with this id exists (also until the end of the frame it was destroyed
    /// in).
    static bool IsAlive(std::uint64_t id);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t id() const { return id_; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    int layer = 0;
    std::string tag;
    bool isPersistent() const;
    bool isDestroyed() const { return destroyQueued_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    Component* AddComponent(const ClassInfo& info);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    /// Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject()->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    /// Self first, then children depth-first; inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && transform_.parent() != nullptr) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const Transform* child : transform_.children()) {
            const GameObject* go = child->gameObject();
            if (!includeInactive && !go->activeSelf()) {
                continue;
            }
            if (T* found = go->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    GameObject(std::string name, std::uint64_t id);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        for (T* c : GetComponents<T>()) {
            found.push_back(c);
        }
        for (const Transform* child : transform_.children()) {
            const GameObject* go = child->gameObject();
            if (includeInactive || go->activeSelf()) {
                go->CollectInChildren<T>(found, includeInactive);
            }
        }
    }

    // hierarchy bookkeeping for Transform::SetParent
    void OnBecomeChild();
    void OnBecomeRoot();
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    std::vector<Transform*>& RootSiblings();
    // walks the subtree after its effective activity changed
    void PropagateActivation(bool nowActive);

    std::string name_;
    std::uint64_t id_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the World activates it
    bool built_ = false;              // false while a template is being assembled: no callbacks yet
    bool destroyQueued_ = false;
    bool persistent_ = false;
};

}  // namespace engine
