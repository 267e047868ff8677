#pragma once
// The two-page tutorial: how to steer, then what to grab and what to avoid. It
// opens at page 1; the next button turns to page 2 and the close button (or the
// back key, when it was opened from the settings or by the ride) closes it and
// runs the close callback. In the ride it holds the clock and the rider until
// it closes. Its template keeps it out of sight until it is first opened.

#include <functional>

#include "engine/core/SceneSingleton.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
}  // namespace engine

class TutorialUIController
    : public engine::SceneSingleton<TutorialUIController, engine::OnDuplicate::Replace,
                                    PanelController> {
    VONDREL_CLASS(TutorialUIController)

    engine::GameObject* firstPhaseObj = nullptr;
    engine::GameObject* secondPhaseObj = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Button* closeButton = nullptr;
    /// The back key may close the tutorial.
    bool isCallFromSetting = false;
    /// Run when the tutorial closes (may be empty).
    std::function<void()> onClose;

    /// Opens at page 1.
    void SetOnUI(bool isSetting, std::function<void()> closeCallback);
    /// Closes it and runs the close callback.
    void CloseUI();
    void BackButtonEvent();
    void OnEnable() override;

private:
    void OnNext();
    bool bound_ = false;
};
