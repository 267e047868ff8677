#pragma once
// A component of which one lives at a time (the ride's manager, a screen, the
// scene loader), found with T::Instance(). The world keeps the live one, so it
// goes with the world, and a second one that wakes beside it is logged and
// handled as the class says: it destroys its own object, or it takes over.
//
//   class SceneLoader : public engine::SceneSingleton<SceneLoader,
//   engine::OnDuplicate::DestroySelf>
//
// The class writes no Instance/Awake/OnDestroy code for this: the world claims
// the place just before Awake and gives it back after OnDestroy (or when the
// component is freed without callbacks). A duplicate that destroys itself gets
// none of its hooks, as if its object had never been active.

#include <cstddef>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

enum class OnDuplicate {
    DestroySelf,  // the one already there stays; the newcomer destroys its object
    Replace,      // the newcomer takes over (the screen of the scene loaded last)
};

namespace scene_singleton {

/// A distinct world slot for each singleton class.
std::size_t AllocateSlot();
/// The claim and the log line of a second instance; false: this one destroyed its object.
bool Claim(Component& self, std::size_t slot, OnDuplicate policy, std::string_view className);
void Release(const Component& self, std::size_t slot);

}  // namespace scene_singleton

template <class T, OnDuplicate policy = OnDuplicate::Replace, class Base = Component>
class SceneSingleton : public Base {
public:
    /// The live instance, or nullptr when none is awake.
    static T* Instance() { return static_cast<T*>(World::Get().singleton(slot_)); }
    /// This component is the live instance.
    bool isInstance() const { return World::Get().singleton(slot_) == this; }

protected:
    ~SceneSingleton() override { scene_singleton::Release(*this, slot_); }

private:
    bool ClaimSingleton() override {
        return scene_singleton::Claim(*this, slot_, policy, this->className());
    }
    void ReleaseSingleton() override { scene_singleton::Release(*this, slot_); }

    static inline const std::size_t slot_ = scene_singleton::AllocateSlot();
};

}  // namespace engine
