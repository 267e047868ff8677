/*
 * Steers the ride from the keyboard through the same HUD callbacks as the swipe. Each Update first
 * handles the pause key, then either moves target and sends it as a drag while a steering key is
 * held, or sends one drop when the last key is let go. isSteering remembers which of the two the
 * previous frame was in. While enabled, the component also claims the arrow keys from the UI focus
 * through RideTakesSteering.
 */
#include "ride/hud/KeyboardSteeringController.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "ride/session/InGameManager.h"
#include "ride/hud/InGameUIController.h"
#include "ride/rider/RiderController.h"
#include "ride/rider/RiderMotion.h"

using engine::Input;
using engine::KeyCode;

VONDREL_REGISTER(KeyboardSteeringController) {
    cls.Field("target", &KeyboardSteeringController::target)
        .Field("isSteering", &KeyboardSteeringController::isSteering);
}

bool KeyboardSteeringController::AnySteeringKeyHeld() {
    return Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A) ||
           Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
}

int KeyboardSteeringController::HeldDirection() {
    const bool left = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A);
    const bool right = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
    // Left and right together cancel out to 0, yet AnySteeringKeyHeld stays true, so the target is
    // held and no drop is sent.
    return (right ? 1 : 0) - (left ? 1 : 0);
}

// A missing session counts as a running ride, while a missing HUD or rider does not.
bool KeyboardSteeringController::RideTakesSteering() {
    const InGameManager* session = InGameManager::Instance();
    return InGameUIController::Instance() != nullptr && RiderController::Instance() != nullptr &&
           engine::Time::timeScale() > 0.0f && (session == nullptr || !session->isGameOver);
}

void KeyboardSteeringController::OnEnable() {
    engine::FocusNavigation::SetArrowKeyClaim(&KeyboardSteeringController::RideTakesSteering);
}

void KeyboardSteeringController::OnDisable() {
    engine::FocusNavigation::SetArrowKeyClaim(nullptr);
}

void KeyboardSteeringController::Update() {
    InGameUIController* hud = InGameUIController::Instance();
    const RiderController* rider = RiderController::Instance();
    if (hud == nullptr || rider == nullptr) {
        return;
    }
    engine::Button* pause = hud->pauseButton;
    if (Input::GetKeyDown(KeyCode::Pause) && pause != nullptr &&
        pause->gameObject()->activeInHierarchy() && pause->IsInteractable()) {
        pause->onClick.Invoke();
    }
    if (!AnySteeringKeyHeld()) {
        // Only the first frame without a key reports the drop; later idle frames must not, or they
        // would cancel a swipe's target.
        if (isSteering) {
            isSteering = false;
            if (hud->onDropCallback) {
                hud->onDropCallback();
            }
        }
        return;
    }
    if (!isSteering) {
        // go on from wherever the rider is steering to now
        isSteering = true;
        // Starting from an old target would make the bike swerve towards where the last key press
        // ended.
        target = rider->targetPosX;
    }
    target = RiderMotion::KeyboardSteerTarget(target, HeldDirection(), rider->handling,
                                              engine::Time::deltaTime());
    if (hud->onDragCallback) {
        hud->onDragCallback(target);
    }
}
