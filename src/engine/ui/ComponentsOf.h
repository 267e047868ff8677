#pragma once
// Visits an object's components of one type in order without collecting them in
// a list first: the UI walks every element every frame and must not allocate.

#include <cstddef>

#include "engine/core/GameObject.h"

namespace engine {

/// Calls visit(T*) for each component of type T on object, in order. Components
/// added while it runs are not visited, as with a list taken before the first call.
template <class T, class Visit>
void ForEachComponentOf(const GameObject& object, Visit&& visit) {
    const auto& components = object.components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        if (auto* typed = dynamic_cast<T*>(components[i].get())) {
            visit(typed);
        }
    }
}

}  // namespace engine
