#pragma once
// The menu scene's controller: its play button opens the stage select, where
// the ride is chosen and started (not with a bike still locked: the garage
// greys the button out then). On the first menu of a run
// whose data folder cannot be written, it shows that progress is not kept.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class MainMenuUIController : public engine::Component {
    VONDREL_CLASS(MainMenuUIController)
    static MainMenuUIController* Instance() { return instance; }

    engine::Button* playButton = nullptr;
    /// Hidden unless progress cannot be kept; shown on the run's first menu only.
    engine::GameObject* storeNotice = nullptr;
    void OnClickPlay();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static inline MainMenuUIController* instance = nullptr;
    static inline bool storeNoticeShown = false;
    bool bound_ = false;
};
