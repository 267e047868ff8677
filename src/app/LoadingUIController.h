#pragma once
// The loading overlay: a full-screen canvas with an animated "LOADING" label,
// shown while the game waits for a network answer or an advertisement. It
// takes the pointer while shown. A second overlay in a later scene destroys
// itself.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

class LoadingUIController : public engine::Component {
    VONDREL_CLASS(LoadingUIController)

    static LoadingUIController* Instance() { return instance; }

    void SetOnOffUI(bool isOn);
    /// Shows the overlay and hides it again after duration seconds of game time.
    void SetOnUI(float duration);
    void CloseUI();
    bool isShowing() const;

    engine::Canvas* canvas = nullptr;
    engine::Text* loadingText = nullptr;
    float tick = 0.0f;
    int dotIndex = 0;

    // also here: a world cleared without callbacks must not leave the static dangling
    ~LoadingUIController() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine HideAfter(float duration);
    static inline LoadingUIController* instance = nullptr;
};
