#pragma once
// The settings page that withdraws consent: yes resets the player to "new"
// ("NewUser" = "true") and quits 0.1 s later, so the notice shows at the next
// start; no closes it; learn opens the description page.

#include "engine/core/ClassRegistry.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
}

class SettingGDPRNoticeController : public PanelController {
    VONDREL_CLASS(SettingGDPRNoticeController)
    static SettingGDPRNoticeController* Instance() { return instance; }

    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;
    engine::Button* learnButton = nullptr;

    void SetOnPopUI();
    void CloseUI();
    void BackButtonEvent();

    ~SettingGDPRNoticeController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Withdraw();
    engine::Routine QuitLater();
    bool withdrawn_ = false;
    static inline SettingGDPRNoticeController* instance = nullptr;
};
