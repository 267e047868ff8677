/*
 * Works out what the canvas groups mean for one object by walking from it up to the root on each
 * call, with nothing cached. Disabled groups are skipped, and an enabled group with
 * ignoreParentGroups ends the walk after its own setting has counted.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

VONDREL_REGISTER(CanvasGroup) {
    cls.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::AlphaAt(const GameObject* object) {
    float alpha = 1.0f;
    for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (g->enabled()) {
                // A group at 0.5 inside another at 0.5 gives 0.25. An alpha of 2 counts as 1.
                alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                if (g->ignoreParentGroups) {
                    return alpha;
                }
            }
        }
    }
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (g->enabled()) {
                // Tested before ignoreParentGroups, which shuts out the groups above but not this
                // group's own setting.
                if (!g->interactable) {
                    return false;
                }
                if (g->ignoreParentGroups) {
                    return true;
                }
            }
        }
    }
    return true;
}

}  // namespace engine
