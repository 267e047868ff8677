/*
 * Spawns the optional coin arc under the board while the board wakes; with the flag off or no
 * template, the board stays bare.
 */
#include "ride/track/JumpingBoardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

VONDREL_REGISTER(JumpingBoardController) {
    cls.Base<TriggerComponentController>()
        .Field("coinArcPrefab", &JumpingBoardController::coinArcPrefab)
        .Field("isCoinArc", &JumpingBoardController::isCoinArc);
}

void JumpingBoardController::Awake() {
    if (!isCoinArc || coinArcPrefab == nullptr) {
        return;
    }
    if (engine::GameObject* arc = engine::Instantiate(coinArcPrefab, transform())) {
        // Position is relative to the board but rotation is set in world space, so a tilted board
        // does not tilt the arc.
        arc->transform()->localPosition = glm::vec3(0.0f);
        arc->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}
