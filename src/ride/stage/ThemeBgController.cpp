/*
 * Picks one scenery piece in Awake and hangs it under the prop, turned as the derived class's
 * PieceRotation says.
 */
#include "ride/stage/ThemeBgController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

VONDREL_REGISTER(ThemeBgController) {
    cls.Field("bgObj", &ThemeBgController::bgObj);
}

void ThemeBgController::Awake() {
    // An empty list leaves nothing to index, so the prop stays bare and Piece() keeps returning
    // nullptr.
    if (bgObj.empty()) {
        engine::Debug::LogError("ThemeBgController: prop " + gameObject()->name() +
                                " has no scenery pieces to pick from");
        return;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(bgObj.size()));
    piece_ = engine::Instantiate(bgObj[static_cast<size_t>(pick)], transform());
    if (piece_ != nullptr) {
        piece_->transform()->localPosition = glm::vec3(0.0f, 0.0f, 30.0f);
        piece_->transform()->SetLocalEulerAngles(PieceRotation());
    }
}
