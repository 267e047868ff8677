#pragma once
// Every live GameObject, the update list, the Start queue and the end-of-frame
// destroy queue. Lists are never changed while they are walked: objects made
// during a phase join the next one, destroyed ones leave at the end of the frame.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RoutineScheduler.h"

namespace engine {

class ClassInfo;
class Component;
class GameObject;
class Transform;
struct TweenData;

class World {
public:
    static constexpr int kRuntimeRank = 100;  // destroyed first: components reach every other part
    static constexpr const char* kRuntimeName = "world";

    /// The current runtime's world.
    static World& Get();
    ~World();

    GameObject* CreateObject(std::string name);
    GameObject* FindById(std::uint64_t id) const;
    const std::vector<Transform*>& roots() const { return roots_; }
    std::vector<Transform*>& mutableRoots() { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    /// Objects made since the world began, destroyed ones too.
    std::uint64_t createdObjectCount() const { return nextId_ - 1; }

    /// Calls Awake/OnEnable on a freshly built hierarchy that is active.
    void Activate(GameObject* root);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    /// Registers a component added to an object; runs Awake/OnEnable when it is active.
    void OnComponentAdded(Component* component);
    void OnComponentEnabledChanged(Component* component, bool enabled);

    // frame phases, in order (Application::Frame)
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    /// Destroys every object that is not marked persistent, at once (scene loads).
    void DestroyNonPersistent();
    /// Destroys every object, persistent ones too, with OnDisable/OnDestroy, so
    /// singletons let go of themselves (shutdown, test fixtures).
    void DestroyAll();
    /// Forgets everything without callbacks.
    void Clear();

    RoutineScheduler& routines() { return routines_; }
    /// Running tweens (Tweens); they go with the world, as routines do.
    std::vector<std::shared_ptr<TweenData>>& tweens() { return tweens_; }
    /// The live instance in a scene-singleton slot (SceneSingleton), or nullptr.
    Component* singleton(size_t slot) const {
        return slot < singletons_.size() ? singletons_[slot] : nullptr;
    }
    void SetSingleton(size_t slot, Component* component);
    /// A world exists to be asked (false outside a runtime and while it ends).
    static bool exists();
    /// Changes whenever any object of the process is freed: an object found alive
    /// while this stays the same is still alive.
    static std::uint64_t freedVersion();
    /// The first live, enabled component of a class (--watch).
    const Component* FindLiveComponent(const ClassInfo* cls) const;
    /// The first created (awoken) component of a class that is not being destroyed,
    /// enabled or not, on an active object or a hidden one (a closed panel).
    const Component* FindCreatedComponent(const ClassInfo* cls) const;

    // used by GameObject while propagating activation
    void CallAwakeAndEnable(Component* c);
    void CallDisable(Component* c);

    /// Removes an object that was never activated, without callbacks (a failed template).
    void DiscardUnactivated(GameObject* root);

private:
    void DestroyNow(GameObject* object, bool callbacks);
    /// Tells each component of the object that its mark for destruction changed.
    static void MarkLifeChanged(const GameObject& object);
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);
    void Unregister(Component* c);
    /// Puts a component on the update list (and on the lists of what it does there).
    void Listen(Component* c);

    // before objects_: a component freed with its object still finds its slot
    std::vector<Component*> singletons_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Component*> updateList_;
    /// updateList_'s components whose class has an Update, a LateUpdate: in its order.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    // ids, not pointers: an OnDestroy may free a queued object before the queue is walked
    std::vector<std::uint64_t> destroyQueue_;
    std::vector<std::pair<std::uint64_t, Component*>> componentDestroyQueue_;
    RoutineScheduler routines_;
    std::vector<std::shared_ptr<TweenData>> tweens_;
    std::uint64_t nextId_ = 1;
    bool updateListDirty_ = false;
};

}  // namespace engine
