/*
 * Carries objects and components from creation to release. Activate lists a built hierarchy's
 * components and starts activation; CallAwakeAndEnable wakes and enables them and queues their
 * Start, and only components that RunStarts has started get Update and LateUpdate. QueueDestroy
 * marks and records, and FlushDestroys later runs the goodbye hooks and frees. Because hooks can
 * add or destroy components during a walk, phases go by index, removal leaves a null in the lists,
 * and the end of FlushDestroys closes the gaps.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"

namespace engine {

World& World::Get() {
    return Runtime::Part<World>();
}

World::~World() {
    // Frees the objects while every member is still alive. Left to member destruction, the lists
    // and routines_, declared after objects_, would be gone before the component destructors run.
    Clear();
}

namespace {

// One counter for all worlds of the process. Relaxed order is enough because the number publishes
// no other data.
std::atomic<std::uint64_t> freedVersion{0};

// Called once per batch, after the memory is released: destroying a tree of five objects raises
// the count by 1.
void ObjectsFreed() {
    freedVersion.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// Runs just after destroyQueued_ is set. An object that is queued and then destroyed gets it
// twice, from QueueDestroy and from DestroyNow.
void World::MarkLifeChanged(const GameObject& object) {
    for (const auto& c : object.components_) {
        c->OnLifeChanged();
    }
}

namespace {

// a run's end: every object says goodbye while the other parts still answer
[[maybe_unused]] const bool endStepAdded = [] {
    Runtime::AddEndStep(World::kRuntimeRank, [] { World::Get().DestroyAll(); });
    return true;
}();

}  // namespace

std::uint64_t World::freedVersion() {
    return engine::freedVersion.load(std::memory_order_relaxed);
}

bool World::exists() {
    return Runtime::FindPart<World>() != nullptr;
}

void World::SetSingleton(size_t slot, Component* component) {
    // Slots may be filled in any order: setting slot 5 in an empty vector makes six entries, the
    // first five null.
    if (slot >= singletons_.size()) {
        singletons_.resize(slot + 1, nullptr);
    }
    singletons_[slot] = component;
}

GameObject* World::CreateObject(std::string name) {
    // Ids are not reused, even after Clear, so an old id in a queue finds nothing rather than a
    // newer object.
    const std::uint64_t id = nextId_++;
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), id));
    GameObject* raw = object.get();
    objects_.emplace(id, std::move(object));
    roots_.push_back(raw->transform());
    return raw;
}

GameObject* World::FindById(std::uint64_t id) const {
    const auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

void World::Activate(GameObject* root) {
    // register first, then call back: Awake of every object before it runs
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        // Until this is set, OnComponentEnabledChanged ignores the object, so switching components
        // during the build runs no hook.
        go->built_ = true;
        for (const auto& c : go->components_) {
            Listen(c.get());
        }
    }
    // An active root under a hidden parent is only listed here; none of its hooks run.
    const Transform* parent = root->transform()->parent();
    const bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    if (root->activeSelf() && parentActive) {
        root->PropagateActivation(true);
    }
}

void World::OnComponentAdded(Component* c) {
    Listen(c);
    if (c->gameObject()->activeInHierarchy()) {
        CallAwakeAndEnable(c);
    }
}

void World::OnComponentEnabledChanged(Component* c, bool enabled) {
    GameObject* go = c->gameObject();
    if (!go->built_ || !go->activeInHierarchy() || c->destroyQueued_) {
        return;
    }
    if (enabled) {
        CallAwakeAndEnable(c);
    } else {
        CallDisable(c);
    }
}

// Can be called repeatedly: awoken_ limits Awake to one run and enableCalled_ limits OnEnable to
// one run per enabling. A disabled component still gets Awake.
void World::CallAwakeAndEnable(Component* c) {
    if (c->destroyQueued_) {
        return;
    }
    if (!c->awoken_) {
        // A refused claim leaves awoken_ false, which later also keeps OnDestroy and
        // ReleaseSingleton from running for the duplicate.
        if (!c->ClaimSingleton()) {
            c->destroyQueued_ = true;  // a duplicate that destroyed itself: no hook runs
            return;
        }
        // Set before the call, so an Awake that toggles its own component and comes back in here
        // does not run twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Checked after Awake because Awake may have disabled the component, hidden its object or
    // already caused OnEnable.
    if (c->enabled_ && !c->enableCalled_ && c->gameObject()->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
        // Switching on, off and on again before RunStarts leaves one queue entry; after Start has
        // run, enabling never queues it again.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
    }
}

void World::CallDisable(Component* c) {
    if (c->enableCalled_) {
        // Cleared before the hook, so OnDisable pairs with one OnEnable even if the hook disables
        // the component again.
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void World::RunStarts() {
    // Start may create objects whose Start must also run before their first Update
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c == nullptr) {
            continue;
        }
        // Cleared even when Start is skipped: a component that is disabled now loses its entry,
        // and enabling it later can queue it anew.
        c->startQueued_ = false;
        // destroyed before its first frame (itself or its object): it never starts
        if (!c->started_ && c->enableCalled_ && !c->destroyQueued_ &&
            !c->gameObject()->destroyQueued_) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
}

// Without class info a component joins both phase lists. A class with only a LateUpdate joins
// updateList_ and lateUpdaters_, so broadcasts and searches still find it.
void World::Listen(Component* c) {
    updateList_.push_back(c);
    const ClassInfo* info = c->classInfo();
    if (info == nullptr || info->hasUpdate) {
        updaters_.push_back(c);
    }
    if (info == nullptr || info->hasLateUpdate) {
        lateUpdaters_.push_back(c);
    }
}

void World::RunUpdate() {
    // The count is fixed up front: if 10 are listed and an Update adds an 11th, the walk still
    // ends at 10.
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c != nullptr && c->started_ && c->enableCalled_) {
            c->Update();
        }
    }
}

void World::RunLateUpdate() {
    const size_t count = lateUpdaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        // A component first enabled during RunUpdate is already listed here but not started, so it
        // waits for the next RunStarts.
        if (c != nullptr && c->started_ && c->enableCalled_) {
            c->LateUpdate();
        }
    }
}

const Component* World::FindLiveComponent(const ClassInfo* cls) const {
    for (const Component* c : updateList_) {
        if (c != nullptr && c->enableCalled_) {
            // Walking the base chain lets a search for a base class return the first listed
            // component derived from it.
            for (const ClassInfo* info = c->classInfo(); info != nullptr; info = info->base()) {
                if (info == cls) {
                    return c;
                }
            }
        }
    }
    return nullptr;
}

const Component* World::FindCreatedComponent(const ClassInfo* cls) const {
    for (const Component* c : updateList_) {
        if (c == nullptr || !c->awoken_ || c->destroyQueued_) {
            continue;
        }
        for (const ClassInfo* info = c->classInfo(); info != nullptr; info = info->base()) {
            if (info == cls) {
                return c;
            }
        }
    }
    return nullptr;
}

void World::BroadcastApplicationPause(bool paused) {
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = updateList_[i]; c != nullptr && c->enableCalled_) {
            c->OnApplicationPause(paused);
        }
    }
}

void World::BroadcastApplicationQuit() {
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        // Tests awoken_, not enableCalled_, so disabled components hear about the quit too.
        if (Component* c = updateList_[i]; c != nullptr && c->awoken_) {
            c->OnApplicationQuit();
        }
    }
}

void World::QueueDestroy(GameObject* object) {
    if (object->destroyQueued_) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* go : subtree) {
        go->destroyQueued_ = true;
        MarkLifeChanged(*go);
    }
    // Only the top id is queued; DestroyNow collects the subtree again, so children added
    // meanwhile go too. If a child was queued before its parent, both ids are present and the
    // child goes first.
    destroyQueue_.push_back(object->id());
}

void World::QueueDestroy(Component* component) {
    if (!component->destroyQueued_) {
        component->destroyQueued_ = true;
        // The pointer may be stale by the flush, so the owner's id goes with it to check first.
        componentDestroyQueue_.emplace_back(component->gameObject()->id(), component);
    }
}

// Parents come before their children, which is also the order in which DestroyNow calls OnDestroy.
void World::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform()->children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

void World::Unregister(Component* c) {
    routines_.StopOwner(c, true, true);
    for (std::vector<Component*>* list : {&updateList_, &updaters_, &lateUpdaters_}) {
        // Nulling keeps positions fixed for a walk in progress. With A, B, C listed, erasing A
        // during its own Update would move B to index 0, and the next step would land on C.
        std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    updateListDirty_ = true;
}

void World::DestroyNow(GameObject* object, bool callbacks) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* go : subtree) {
        go->destroyQueued_ = true;
        MarkLifeChanged(*go);
    }
    if (callbacks) {
        if (object->activeInHierarchy()) {
            object->PropagateActivation(false);
        }
        for (GameObject* go : subtree) {
            // Indexed with a fresh size each time, since an OnDestroy may add components to its
            // own object.
            for (size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                c->destroyQueued_ = true;
                if (c->awoken_) {
                    c->OnDestroy();
                    c->ReleaseSingleton();
                }
            }
        }
    }
    // A separate pass, so the whole subtree still exists and stays listed until its last OnDestroy
    // has returned.
    for (GameObject* go : subtree) {
        for (const auto& c : go->components_) {
            Unregister(c.get());
        }
    }
    // The parent's child list or roots_ would otherwise keep a pointer to a freed transform.
    if (Transform* parent = object->transform()->parent()) {
        parent->DetachChild(object->transform());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), object->transform()), roots_.end());
    }
    for (GameObject* go : subtree) {
        objects_.erase(go->id());
    }
    ObjectsFreed();
}

void World::FlushDestroys() {
    // OnDestroy may destroy more: walk until the queues are empty
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<std::pair<std::uint64_t, Component*>> components;
        // Swapped out first, because hooks below may queue more; those entries wait for the next
        // round of the loop.
        components.swap(componentDestroyQueue_);
        for (const auto& [objectId, c] : components) {
            GameObject* go = FindById(objectId);
            // gone with its object, or already removed
            if (go == nullptr || std::none_of(go->components_.begin(), go->components_.end(),
                                              [c = c](const auto& p) { return p.get() == c; })) {
                continue;
            }
            CallDisable(c);
            if (c->awoken_) {
                c->OnDestroy();
                c->ReleaseSingleton();
            }
            Unregister(c);
            auto& list = go->components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c = c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<std::uint64_t> ids;
        ids.swap(destroyQueue_);
        for (std::uint64_t id : ids) {
            if (GameObject* go = FindById(id)) {
                DestroyNow(go, true);
            }
        }
    }
    // Erasing shifts positions, so FlushDestroys must not be called from inside an update or
    // broadcast walk.
    if (updateListDirty_) {
        for (std::vector<Component*>* list : {&updateList_, &updaters_, &lateUpdaters_}) {
            list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
        }
        updateListDirty_ = false;
    }
}

void World::DestroyNonPersistent() {
    FlushDestroys();
    // Ids are gathered first because DestroyNow edits roots_. Only the root's persistent_ flag
    // counts; children share its fate.
    std::vector<std::uint64_t> doomed;
    for (Transform* root : roots_) {
        if (!root->gameObject()->persistent_) {
            doomed.push_back(root->gameObject()->id());
        }
    }
    for (std::uint64_t id : doomed) {
        if (GameObject* go = FindById(id)) {
            go->destroyQueued_ = true;
            DestroyNow(go, true);
        }
    }
    FlushDestroys();
}

void World::DestroyAll() {
    FlushDestroys();
    std::vector<std::uint64_t> all;
    for (Transform* root : roots_) {
        all.push_back(root->gameObject()->id());
    }
    for (std::uint64_t id : all) {
        if (GameObject* go = FindById(id)) {
            DestroyNow(go, true);
        }
    }
    // Handles what the hooks queued. Objects they merely created are dropped by Clear, without
    // OnDestroy.
    FlushDestroys();
    Clear();
}

void World::DiscardUnactivated(GameObject* root) {
    DestroyNow(root, false);
}

void World::Clear() {
    // Routines and tweens go first, while the objects they may refer to still exist.
    routines_.Clear();
    tweens_.clear();
    updateList_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    roots_.clear();
    objects_.clear();
    ObjectsFreed();
    singletons_.clear();
    updateListDirty_ = false;
}

}  // namespace engine
