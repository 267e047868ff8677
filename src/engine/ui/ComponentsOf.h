#pragma once
// Visits an object's components of one type in order without collecting them in
// a list first: the UI walks every element every frame and must not allocate.

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// component as a T, or nullptr: dynamic_cast's answer, asked once per registered
/// class (the class a component was made as never changes) so that a walk over
/// every element each frame compares pointers instead of type names.
template <class T>
T* ComponentAs(Component* component) {
    static_assert(std::is_base_of_v<Component, std::remove_const_t<T>>);
    const ClassInfo* info = component->classInfo();
    if (info == nullptr) {
        return dynamic_cast<T*>(component);
    }
    static std::vector<std::pair<const ClassInfo*, bool>> known;
    for (const auto& [cls, is] : known) {
        if (cls == info) {
            return is ? static_cast<T*>(component) : nullptr;
        }
    }
    T* typed = dynamic_cast<T*>(component);
    known.emplace_back(info, typed != nullptr);
    return typed;
}

/// Calls visit(T*) for each component of type T on object, in order. Components
/// added while it runs are not visited, as with a list taken before the first call.
template <class T, class Visit>
void ForEachComponentOf(const GameObject& object, Visit&& visit) {
    const auto& components = object.components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        if (auto* typed = ComponentAs<T>(components[i].get())) {
            visit(typed);
        }
    }
}

}  // namespace engine
