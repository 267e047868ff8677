/*
 * Hands each singleton class a slot number and settles which component holds that slot in the
 * world, through Claim when one wakes and Release when it goes.
 */
#include "engine/core/SceneSingleton.h"

#include <atomic>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine::scene_singleton {

std::size_t AllocateSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

bool Claim(Component& self, std::size_t slot, OnDuplicate policy, std::string_view className) {
    World& world = World::Get();
    Component* current = world.singleton(slot);
    // A component that already holds the slot passes this test and simply claims it again.
    if (current != nullptr && current != &self) {
        const std::string first = current->gameObject()->name();
        const std::string second = self.gameObject()->name();
        if (policy == OnDuplicate::DestroySelf) {
            Debug::Log("a second " + std::string(className) + " (object '" + second +
                       "') met the first (object '" + first + "'): the second destroys itself");
            GameObject::Destroy(self.gameObject());
            return false;
        }
        Debug::LogWarning("a second " + std::string(className) + " (object '" + second +
                          "') replaces the first (object '" + first + "')");
    }
    // Under Replace the first component is not destroyed here; it only loses the slot.
    world.SetSingleton(slot, &self);
    return true;
}

void Release(const Component& self, std::size_t slot) {
    if (!World::exists()) {
        return;  // the world is gone, and its places with it
    }
    World& world = World::Get();
    // Reached from the release hook and again from the destructor; a replaced component no longer
    // matches, so it cannot clear its successor's place.
    if (world.singleton(slot) == &self) {
        world.SetSingleton(slot, nullptr);
    }
}

}  // namespace engine::scene_singleton
