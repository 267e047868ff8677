#pragma once
// The ride's heads-up display and the player's steering input. A finger held
// on the full-screen touch area becomes a lateral target on the road: a ray
// from the camera through the finger onto the invisible "StaticBackground"
// surface, whose world x goes to the rider's drag callback every frame;
// releasing the finger is a drop. It shows the remaining time (flashing in the
// last five seconds), the progress cursor, the ride's gold, the boost charge
// and the speed, floats the penalty label on a crash, shows the clear banner
// and opens the pause screen from its pause button. It does not know the
// rider: the rider registers the two callbacks.
// Exists once in the ride scene; Instance() is set in Awake and cleared when
// it is destroyed.

#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Camera;
class Image;
class Text;
}  // namespace engine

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
    /// The penalty label floats up from its place and fades; a second crash restarts it.
    void PlayPenaltyAction();
    /// Fades the penalty label out over 0.2 s (called by name 0.5 s after the crash).
    void PenaltyTextFade();
    void SetGoldUI(int gold);
    /// Percent, 0 to 100.
    void SetBoostUI(int boostValue);
    /// Units per second, shown as km/h.
    void SetVelocityUI(float velocity);
    /// Shows the banner: the clear text when isClear, else the failure text.
    void SetOnGameOverUI(bool isClear);

    // --- scene settings ---
    /// The main camera, taken in Awake (or when first needed, if it came later).
    engine::Camera* mainCam = nullptr;
    /// The full-screen touch area.
    engine::Image* swipeImage = nullptr;
    engine::Text* remainGameTimeText = nullptr;
    /// The floating penalty label; its wording is the template's.
    engine::Text* penaltyTimeText = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Text* goldText = nullptr;
    /// The rider's marker on the progress bar.
    engine::Image* progressCursorImage = nullptr;
    engine::Text* boostText = nullptr;
    /// Optional: a filled image showing the boost charge.
    engine::Image* boostGaugeImage = nullptr;
    engine::Text* velocityText = nullptr;
    /// The clear banner, hidden until the clear.
    engine::GameObject* gameOverUI = nullptr;
    engine::Text* gameOverText = nullptr;

    // --- state ---
    std::function<void(float)> onDragCallback;
    std::function<void()> onDropCallback;
    /// A finger is down on the touch area.
    bool isSwipe = false;
    /// The time label is flashing.
    bool isFlicking = false;

    // what the labels would show, for headless runs (--watch InGameUIController.shownGold)
    float shownRemainTime = 0.0f;
    float shownProgress = 0.0f;
    int shownGold = 0;
    int shownBoost = 0;
    float shownVelocity = 0.0f;
    bool isGameOverShown = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindControls();
    void StartTimeFlash();
    void StopTimeFlash();
    void OnPauseButton();

    static inline InGameUIController* instance = nullptr;
};
