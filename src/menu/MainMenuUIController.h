#pragma once
// The menu scene's controller: its play button starts a ride with the stage,
// theme and bike already chosen in the profile.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}

class MainMenuUIController : public engine::Component {
    VONDREL_CLASS(MainMenuUIController)
    static MainMenuUIController* Instance() { return instance; }

    engine::Button* playButton = nullptr;
    void OnClickPlay();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static inline MainMenuUIController* instance = nullptr;
    bool bound_ = false;
    bool moreGamesAsked_ = false;
};
