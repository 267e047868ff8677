#pragma once
// Settings for a whole branch of the UI: alpha multiplies every graphic below
// (a group at alpha 0 draws nothing), interactable switches its buttons off,
// and blocksRaycasts off lets the pointer pass through everything below it.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    VONDREL_CLASS(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Ignores the groups above this one.
    bool ignoreParentGroups = false;

    /// The product of the alphas of the enabled groups on the object and above it.
    static float AlphaAt(const GameObject* object);
    /// False when an enabled group on the object or above it is not interactable.
    static bool InteractableAt(const GameObject* object);
};

}  // namespace engine
