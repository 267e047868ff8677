#pragma once
// The ride HUD. Until the HUD is built this stand-in holds only what the
// session and the rider call: it keeps the rider's steering callbacks (so the
// keyboard and, later, the swipe can steer) and remembers the last values it
// was asked to show; it draws nothing.

#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class InGameUIController : public engine::Component {
    VONDREL_CLASS(InGameUIController)
    static InGameUIController* Instance() { return instance; }

    /// The rider's OnDrag (lateral target in world x) and OnDrop.
    void SetOnDragCallback(std::function<void(float)> action);
    void SetOnDropCallback(std::function<void()> action);
    /// A press and a release on the touch area; the release reports a drop.
    void OnTouchBegin();
    void OnTouchEnd();

    /// Every frame from the session clock: seconds left and progress (0 to 1, unclamped).
    void SetRemainGameTimeUI(float remainTime, float progress);
    void PlayPenaltyAction();
    void SetGoldUI(int gold);
    void SetBoostUI(int boostValue);
    /// Units per second.
    void SetVelocityUI(float velocity);
    void SetOnGameOverUI(bool isClear);

    std::function<void(float)> onDragCallback;
    std::function<void()> onDropCallback;
    bool isSwipe = false;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline InGameUIController* instance = nullptr;
    float remainTime_ = 0.0f;
    float progress_ = 0.0f;
    int gold_ = 0;
    int boost_ = 0;
    float velocity_ = 0.0f;
    bool gameOverShown_ = false;
};
