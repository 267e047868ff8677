#pragma once
// The two-page tutorial. Until the screen is built this stand-in holds only
// what the ride calls: it records and logs the request, takes the back key
// while open and keeps the close callback, which CloseUI runs.

#include <array>
#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class TutorialUIController : public engine::Component {
    VONDREL_CLASS(TutorialUIController)
    static TutorialUIController* Instance() { return instance; }

    /// Opens at page 1; closeCallback (may be empty) runs when it closes.
    void SetOnUI(bool isSetting, std::function<void()> closeCallback);
    /// Closes it and runs the close callback.
    void CloseUI();
    void BackButtonEvent();

    bool isOpen = false;
    bool isCallFromSetting = false;
    int openCount = 0;
    std::function<void()> onClose;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline TutorialUIController* instance = nullptr;
};
