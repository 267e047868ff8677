#pragma once
// The menu's top bar: the profile's gold, cash and stars. Other screens call
// the three refreshes after they change a currency.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class MainTopUIController : public engine::Component {
    VONDREL_CLASS(MainTopUIController)
    static MainTopUIController* Instance() { return instance; }

    engine::Text* goldText = nullptr;
    engine::Text* cashText = nullptr;
    engine::Text* starText = nullptr;

    void RemainGoldText();
    void RemainCashText();
    void RemainStarText();
    /// Rolled rewards are shown by the ad button (not in this menu yet).
    void GetAdButtonRewardText() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline MainTopUIController* instance = nullptr;
};
