#pragma once
// The revive offer shown when the clock runs out. Until the screen is built
// this stand-in holds only what the ride calls: it records and logs the
// request, takes the back key while open and shows nothing.
// Its object is active only while it is up (the pause screen looks at that).

#include <array>
#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class ReviveUIController : public engine::Component {
    VONDREL_CLASS(ReviveUIController)
    static ReviveUIController* Instance() { return instance; }

    /// Opens the offer; progress is the ride's progress (0 to 1).
    void SetOnUI(float progress);
    void CloseUI();
    void BackButtonEvent();

    bool isOpen = false;
    float progress = 0.0f;
    int openCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline ReviveUIController* instance = nullptr;
};
