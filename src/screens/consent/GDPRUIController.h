#pragma once
// The data-protection notice of the intro scene: agree stores the consent and
// goes on to the menu; the close button and the back key quit the game, so a
// player who declines is asked again at the next start.

#include "engine/core/ClassRegistry.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
}

class GDPRUIController : public PanelController {
    VONDREL_CLASS(GDPRUIController)
    static GDPRUIController* Instance() { return instance; }

    engine::Button* closeButton = nullptr;
    engine::Button* agreeButton = nullptr;
    engine::Button* learnMoreButton = nullptr;

    void SetOnPopUI();
    void CloseUI();
    /// The back key and the close button: quits the game.
    void DisagreeGDPR();

    ~GDPRUIController() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Agree();
    static inline GDPRUIController* instance = nullptr;
};
