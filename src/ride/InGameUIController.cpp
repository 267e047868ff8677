/*
 * Holds the callbacks and the latest display values for the ride. A touch sets the swipe flag and
 * its release clears it and runs the drop callback; the drag callback is stored but not called by
 * this class.
 */
#include "ride/InGameUIController.h"

#include <string>

#include "engine/core/Debug.h"

VONDREL_REGISTER(InGameUIController) {
    cls.Field("isSwipe", &InGameUIController::isSwipe);
}

void InGameUIController::Awake() {
    instance = this;
}

void InGameUIController::OnDestroy() {
    // A component that woke later owns the pointer by now and must keep it.
    if (instance == this) {
        instance = nullptr;
    }
}

void InGameUIController::SetOnDragCallback(std::function<void(float)> action) {
    onDragCallback = std::move(action);
}

void InGameUIController::SetOnDropCallback(std::function<void()> action) {
    onDropCallback = std::move(action);
}

void InGameUIController::OnTouchBegin() {
    isSwipe = true;
}

void InGameUIController::OnTouchEnd() {
    // Cleared before the callback runs, so code called from there already sees the touch as ended.
    isSwipe = false;
    // Calling an empty std::function throws, and a release can come before a callback is set.
    if (onDropCallback) {
        onDropCallback();
    }
}

void InGameUIController::SetRemainGameTimeUI(float remainTime, float progress) {
    remainTime_ = remainTime;
    progress_ = progress;
}

void InGameUIController::PlayPenaltyAction() {
    engine::Debug::Log("InGameUIController.PlayPenaltyAction");
}

void InGameUIController::SetGoldUI(int gold) {
    gold_ = gold;
}

void InGameUIController::SetBoostUI(int boostValue) {
    boost_ = boostValue;
}

void InGameUIController::SetVelocityUI(float velocity) {
    velocity_ = velocity;
}

void InGameUIController::SetOnGameOverUI(bool isClear) {
    // Set for a clear and a failure alike; no method here resets it.
    gameOverShown_ = true;
    engine::Debug::Log(std::string("InGameUIController.SetOnGameOverUI(") +
                       (isClear ? "true" : "false") + ")");
}
