#pragma once
// The revive offer shown when the ride clock runs out. It greys and freezes
// the ride, shows how far the rider got and the stars already won on the
// stage, and offers 20 more seconds for 100 cash or the result screen. While
// it is open the time scale is 0, so its waits and tweens count real time. The
// buttons wake only when the progress cursor has arrived, and each choice acts
// once: the offer takes no second choice until it opens again.
//
// One per ride scene; Instance() is set in Awake and cleared when destroyed.

#include <array>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class LocalizationTextSetting;

class ReviveUIController : public engine::Component {
    VONDREL_CLASS(ReviveUIController)
    static ReviveUIController* Instance() { return instance; }

    /// Opens the offer; progress is the ride's progress (0 to 1).
    void SetOnUI(float progress);
    /// Shrinks the panel (0.15 s, real time), then hides the offer and parks it at x = 5000.
    void CloseUI();
    /// The back key while the offer is open: the same as the give-up button.
    void BackButtonEvent();

    /// Between SetOnUI and the player's choice (revive or give up).
    bool IsOpen() const { return isOpen_; }
    /// The reveal has finished and the buttons wait for the player.
    bool IsWaitingForChoice() const;

    /// The framed content whose scale is animated.
    engine::GameObject* panel = nullptr;
    /// Stars already won on this stage, in mission order.
    std::array<engine::Image*, 3> starImage{};
    /// The rider's marker on the progress bar, placed by its anchored x.
    engine::Image* progressCursorImage = nullptr;
    /// Give up: the result screen.
    engine::Button* skipButton = nullptr;
    /// Pay and continue.
    engine::Button* reviveButton = nullptr;
    /// The added-time label; its text holds "*" for the seconds.
    LocalizationTextSetting* reviveAddedTimeText = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RevealSequence(int starCount, float progress);
    void OnReviveButton();
    void OnSkipButton();
    /// Give up: the result screen opens over the frozen ride.
    void Decline();
    void SetButtonsInteractable(bool on);
    void Pulse(engine::Image* image);

    static inline ReviveUIController* instance = nullptr;
    bool isOpen_ = false;
    engine::RoutineHandle reveal_;
    engine::Tween cursorTween_;
};
