#pragma once
// The ride's pause screen. Until the screen is built this stand-in holds only
// what the ride calls: it records and logs the request, takes the back key
// while open, shows nothing and does not stop the game; CloseUI gives the ride
// its time scale back.

#include <array>
#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class PauseUIController : public engine::Component {
    VONDREL_CLASS(PauseUIController)
    static PauseUIController* Instance() { return instance; }

    /// Opens the screen over the ride; progress is the ride's progress (0 to 1).
    void SetOnUI(float progress);
    /// Resumes the ride: time scale 1.
    void CloseUI();
    /// The back key while the screen is open.
    void BackButtonEvent();

    bool isOpen = false;
    /// The progress of the last SetOnUI.
    float progress = 0.0f;
    /// How many times the screen was asked to open.
    int openCount = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline PauseUIController* instance = nullptr;
};
