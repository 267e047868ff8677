/*
 * Creates, finds and activates scene objects, while the World owns them and keeps the list of
 * roots. An object's effective activity is its own flag combined with its parent's effective
 * activity, cached on the object. A changed flag or a changed parent recomputes that value, and
 * only a real difference starts the walk that notifies components and then children. Objects not
 * yet built just store their flag and get no callbacks.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, std::uint64_t id)
    : name_(std::move(name)), id_(id), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Get();
    GameObject* go = world.CreateObject(std::move(name));
    if (parent != nullptr) {
        // Parented before Activate, so activation finds the object already in its place in the
        // hierarchy.
        go->transform_.SetParent(parent, false);
    }
    world.Activate(go);
    return go;
}

void GameObject::Destroy(GameObject* object) {
    if (object != nullptr) {
        World::Get().QueueDestroy(object);
    }
}

void GameObject::Destroy(Component* component) {
    if (component != nullptr) {
        World::Get().QueueDestroy(component);
    }
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    Transform* top = object->transform();
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    // The mark goes on the topmost ancestor, the one place isPersistent looks, so an object moved
    // under another root takes that root's answer.
    top->gameObject()->persistent_ = true;
}

bool GameObject::isPersistent() const {
    const Transform* top = &transform_;
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    return top->gameObject()->persistent_;
}

namespace {

// Tests a parent before its children and returns the first match; an inactive object hides its
// whole subtree.
GameObject* FindByName(Transform* t, std::string_view name) {
    // activeSelf down the walk, not the cached flag: Awake of a scene's first
    // object must find objects the scene has not activated yet
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) {
        return nullptr;
    }
    if (go->name() == name) {
        return go;
    }
    for (Transform* child : t->children()) {
        if (GameObject* found = FindByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const auto& roots = World::Get().roots();
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        // Splits at the first slash: "Canvas/Panel/Shop" looks for "Panel/Shop" under a root named
        // "Canvas". Roots may share a name, so a missing or inactive match moves on to the next
        // one.
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (Transform* root : roots) {
            if (root->gameObject()->name() == rootName) {
                Transform* found = root->Find(nameOrPath.substr(slash + 1));
                bool active = found != nullptr;
                for (Transform* t = found; t != nullptr && active; t = t->parent()) {
                    active = t->gameObject()->activeSelf();
                }
                if (active) {
                    return found->gameObject();
                }
            }
        }
        return nullptr;
    }
    for (Transform* root : roots) {
        if (GameObject* found = FindByName(root, nameOrPath)) {
            return found;
        }
    }
    return nullptr;
}

bool GameObject::IsAlive(std::uint64_t id) {
    return World::Get().FindById(id) != nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Stored before the built_ test, so an object still being assembled keeps the choice.
    activeSelf_ = active;
    if (!built_) {
        return;
    }
    const Transform* parent = transform_.parent();
    const bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    const bool nowActive = active && parentActive;
    // Switching on a child of an inactive parent gives true && false, which equals the cached
    // false, so no callback runs.
    if (nowActive != activeInHierarchy_) {
        PropagateActivation(nowActive);
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    World& world = World::Get();
    // Set before any callback, so callbacks read the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = nowActive;
    // Every component hears of the change before the first Awake or disable call. This loop holds
    // iterators, so OnLifeChanged must not add components.
    for (const auto& c : components_) {
        c->OnLifeChanged();
    }
    // by index: Awake may add components
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            world.CallAwakeAndEnable(c);
        } else {
            world.CallDisable(c);
            world.routines().StopOwner(c, true, false);
        }
        if (activeInHierarchy_ != nowActive) {
            return;  // a callback flipped the object again; that call finished the walk
        }
    }
    // A copy, because callbacks may reparent or add children while the walk runs.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        GameObject* go = child->gameObject();
        // The last test skips a child that a callback has already brought to this state, so it is
        // not notified twice.
        if (go->activeSelf_ && go->built_ && go->activeInHierarchy_ != nowActive) {
            go->PropagateActivation(nowActive);
        }
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // Looked up by runtime type unless the ClassInfo overload has already filled it in.
    if (c->classInfo_ == nullptr) {
        c->classInfo_ = ClassRegistry::Find(typeid(*c));
    }
    components_.push_back(std::move(component));
    // Owner, class info and list entry are all in place before the World hears of the component.
    if (built_) {
        World::Get().OnComponentAdded(c);
    }
    return c;
}

Component* GameObject::AddComponent(const ClassInfo& info) {
    // A class without a creator gives nullptr, so callers with a ClassInfo must check the result.
    if (!info.create) {
        return nullptr;
    }
    std::unique_ptr<Component> c = info.create();
    c->classInfo_ = &info;
    return AddComponent(std::move(c));
}

void GameObject::OnBecomeChild() {
    auto& roots = World::Get().mutableRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), &transform_), roots.end());
}

void GameObject::OnBecomeRoot() {
    World::Get().mutableRoots().push_back(&transform_);
}

std::vector<Transform*>& GameObject::RootSiblings() {
    return World::Get().mutableRoots();
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    if (!built_) {
        return;
    }
    const Transform* parent = transform_.parent();
    const bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    // wasActive is the effective activity before the move, so moving between two active parents
    // triggers nothing.
    const bool nowActive = activeSelf_ && parentActive;
    if (nowActive != wasActive) {
        PropagateActivation(nowActive);
    }
}

}  // namespace engine
