/*
 * Works out what canvas groups do to an object by climbing from it to the root, without caching a
 * result. Both queries skip disabled groups and stop climbing at a group that ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/ui/ComponentsOf.h"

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
        bool ignoresParents = false;
        ForEachComponentOf<const CanvasGroup>(*t->gameObject(), [&](const CanvasGroup* g) {
            if (g->enabled() && !ignoresParents) {
                // Clamped per group, so one out-of-range alpha cannot brighten the others: 0.5
                // here under 0.4 gives 0.2.
                alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
                // Also shuts out later groups on this same object, not just those above.
                ignoresParents = g->ignoreParentGroups;
            }
        });
        if (ignoresParents) {
            return alpha;
        }
    }
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
        // the first enabled group that says no, or that ignores its parents, decides
        int answer = -1;
        ForEachComponentOf<const CanvasGroup>(*t->gameObject(), [&](const CanvasGroup* g) {
            if (g->enabled() && answer < 0) {
                // Tested before ignoreParentGroups, so a group with interactable off says no even
                // when it ignores its parents.
                if (!g->interactable) {
                    answer = 0;
                } else if (g->ignoreParentGroups) {
                    answer = 1;
                }
            }
        });
        if (answer >= 0) {
            return answer == 1;
        }
    }
    return true;
}

}  // namespace engine
