#include "ride/InGameUIController.h"

#include <string>

#include "engine/core/Debug.h"

VONDREL_REGISTER(InGameUIController) {
    cls.Field("isSwipe", &InGameUIController::isSwipe)
        .Field("shownRemainTime", &InGameUIController::shownRemainTime)
        .Field("shownProgress", &InGameUIController::shownProgress)
        .Field("shownGold", &InGameUIController::shownGold)
        .Field("shownBoost", &InGameUIController::shownBoost)
        .Field("shownVelocity", &InGameUIController::shownVelocity)
        .Field("isGameOverShown", &InGameUIController::isGameOverShown);
}

void InGameUIController::Awake() {
    instance = this;
}

void InGameUIController::OnDestroy() {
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
    isSwipe = false;
    if (onDropCallback) {
        onDropCallback();
    }
}

void InGameUIController::SetRemainGameTimeUI(float remainTime, float progress) {
    shownRemainTime = remainTime;
    shownProgress = progress;
}

void InGameUIController::PlayPenaltyAction() {
    engine::Debug::Log("InGameUIController.PlayPenaltyAction");
}

void InGameUIController::SetGoldUI(int gold) {
    shownGold = gold;
}

void InGameUIController::SetBoostUI(int boostValue) {
    shownBoost = boostValue;
}

void InGameUIController::SetVelocityUI(float velocity) {
    shownVelocity = velocity;
}

void InGameUIController::SetOnGameOverUI(bool isClear) {
    isGameOverShown = true;
    engine::Debug::Log(std::string("InGameUIController.SetOnGameOverUI(") +
                       (isClear ? "true" : "false") + ")");
}
