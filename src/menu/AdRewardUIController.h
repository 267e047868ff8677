#pragma once
// The popup that shows what a watched video paid: the gold or cash icon and
// "X" with the amount. It only shows; the menu has already credited the
// reward when it opens, 0.2 s after the video's reward.

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

class AdRewardUIController
    : public engine::SceneSingleton<AdRewardUIController, engine::OnDuplicate::Replace,
                                    PanelController> {
    VONDREL_CLASS(AdRewardUIController)

    engine::Button* closeButton = nullptr;
    /// Shows the reward's currency.
    engine::Image* rewardImage = nullptr;
    engine::Sprite* rewardGoldSprite = nullptr;
    engine::Sprite* rewardCashSprite = nullptr;
    engine::Text* rewardAmountText = nullptr;

    /// Fills the popup with a granted reward and opens it.
    void GetReward(bool _isCash, int _amount);
    void SetOnPopUI();
    void CloseUI();
    void BackButtonEvent();

    /// The amount as the popup shows it: "X55".
    static std::string AmountLabel(int amount);

    void OnEnable() override;

private:
    bool bound_ = false;
};
