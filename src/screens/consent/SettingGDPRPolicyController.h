#pragma once
// The settings page about data protection (EU players): close and agree close
// it, learn opens the description page, disagree opens the withdrawal page.
// Opened by the settings page's data-protection button.

#include "engine/core/ClassRegistry.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
}

class SettingGDPRPolicyController : public PanelController {
    VONDREL_CLASS(SettingGDPRPolicyController)
    static SettingGDPRPolicyController* Instance() { return instance; }

    engine::Button* closeButton = nullptr;
    engine::Button* learnButton = nullptr;
    engine::Button* agreeButton = nullptr;
    engine::Button* disagreeButton = nullptr;

    void SetOnPopUI();
    void CloseUI();
    void BackButtonEvent();

    ~SettingGDPRPolicyController() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline SettingGDPRPolicyController* instance = nullptr;
};
