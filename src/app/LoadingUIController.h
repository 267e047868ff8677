#pragma once
// The loading overlay: a full-screen canvas with an animated "LOADING" label,
// shown while the game waits for a network answer or an advertisement. It
// takes the pointer while shown. A second overlay in a later scene destroys
// itself.

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

class LoadingUIController
    : public engine::SceneSingleton<LoadingUIController, engine::OnDuplicate::DestroySelf> {
    VONDREL_CLASS(LoadingUIController)

    void SetOnOffUI(bool isOn);
    /// Shows the overlay and hides it again after duration seconds of game time.
    void SetOnUI(float duration);
    void CloseUI();
    bool isShowing() const;

    engine::Canvas* canvas = nullptr;
    engine::Text* loadingText = nullptr;
    float tick = 0.0f;
    int dotIndex = 0;

    void Awake() override;
    void Update() override;

private:
    engine::Routine HideAfter(float duration);
};
