#pragma once
// A jump board that gives way: 1.5 s of travel at top speed before the rider
// arrives, physics takes over its trap object (the plank ramp), which drops.
// What entering it does to the rider follows from the kind set on its template.

#include "engine/core/ClassRegistry.h"
#include "ride/track/TriggerComponentController.h"

class TrapJumpingBoardController : public TriggerComponentController {
    VONDREL_CLASS(TrapJumpingBoardController)

    TrapJumpingBoardController() { triggerCompType = TriggerComponentType::JumpingBoard; }

    /// The object with the kinematic body that physics takes over.
    engine::GameObject* trapObj = nullptr;

    // computed
    engine::Transform* playerTransform = nullptr;
    bool isTrigger = false;
    /// Units ahead of the rider at which the trap gives way.
    float triggerDistance = 0.0f;

    void Start() override;
    void Update() override;
};
