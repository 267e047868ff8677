#pragma once
// The ride's pause screen: it freezes the ride (time scale 0, music held, motor
// silent), pops its panel in, shows the stars already won on the stage one by
// one and slides a cursor to the rider's progress, all in real time. It resumes
// the ride, restarts the stage or leaves for the stage list, and switches music
// and sound effects. It opens from the HUD's pause button, the ride's back key
// and the app going to the background, never over the shield offer, the revive
// offer or the result screen.

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class PauseUIController : public engine::Component {
    VONDREL_CLASS(PauseUIController)
    static PauseUIController* Instance() { return instance; }

    /// Where a hidden screen waits, off screen.
    static constexpr float parkedX = 5000.0f;
    /// The cursor's anchored x is progress × cursorTravel − cursorTravel / 2.
    static constexpr float cursorTravel = 500.0f;
    static constexpr float cursorStartY = 13.72f;

    /// The framed content whose scale is animated.
    engine::GameObject* panel = nullptr;
    /// The stars already won on the stage, in mission order.
    std::vector<engine::Image*> starImage;
    engine::Image* progressCursorImage = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* goToMainButton = nullptr;
    engine::Button* bgmButton = nullptr;
    engine::GameObject* bgmOnImage = nullptr;
    engine::GameObject* bgmOffImage = nullptr;
    engine::Button* sfxButton = nullptr;
    engine::GameObject* sfxOnImage = nullptr;
    engine::GameObject* sfxOffImage = nullptr;

    /// Freezes the ride and opens the screen; progress is the ride's (0 to 1).
    void SetOnUI(float progress);
    /// Resumes the ride and hides the screen.
    void CloseUI();
    /// The back key while the screen is open.
    void BackButtonEvent();

    /// Shown and not closing.
    bool IsOpen() const;
    /// Where the cursor stands for a progress.
    static float CursorX(float progress);
    /// How many of the selected stage's missions are already achieved (0 when the
    /// selection names no stage of the profile).
    static int StarCount();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnResume();
    void OnRestart();
    void OnGoToMain();
    void OnBgm();
    void OnSfx();
    void RefreshSwitches();
    /// Shrinks the panel, then hides and parks the screen.
    void HidePanel();
    void KillTweens();
    engine::Routine Reveal(float progress, int starCount);

    static inline PauseUIController* instance = nullptr;
    bool bound_ = false;
    bool closing_ = false;
    /// Restart or stage list was pressed: the scene is about to change.
    bool leaving_ = false;
    engine::RoutineHandle revealRoutine_;
};
