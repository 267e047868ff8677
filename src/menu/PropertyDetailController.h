#pragma once
// The property detail panel: one property of the bike in front with its gauge,
// its value now and after the next level (or only the value at the maximum),
// the price and the upgrade button. It stays open after an upgrade and shows
// the new level at once.

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class LocalizationTextSetting;

class PropertyDetailController
    : public engine::SceneSingleton<PropertyDetailController, engine::OnDuplicate::Replace,
                                    PanelController> {
    VONDREL_CLASS(PropertyDetailController)

    engine::Button* closeButton = nullptr;
    engine::Button* upgradeButton = nullptr;
    /// Five gauge pictures.
    std::vector<engine::GameObject*> starStat;
    /// Carries a LocalizationTextSetting: the title follows the language.
    engine::Text* propertyTitleText = nullptr;
    engine::Text* propertyCurrentScriptText = nullptr;
    engine::Text* propertyUpgradeScriptText = nullptr;
    engine::Text* propertyMaxScriptText = nullptr;
    engine::Text* enoughPriceText = nullptr;
    engine::Text* notEnoughPriceText = nullptr;
    engine::GameObject* enoughMoney = nullptr;
    engine::GameObject* notEnoughMoney = nullptr;
    engine::GameObject* upgradeMax = nullptr;
    /// Stands between the current and the next value.
    engine::GameObject* arrow = nullptr;

    /// The property shown ("engine" …; empty until the panel first opens), its
    /// level and its price at the last refresh.
    std::string propertyName;
    int level = 0;
    int levelUpCost = 0;

    /// Fills the panel for one property of the current bike.
    void PropertyUpgradeInfo(const std::string& property);
    /// Buys the next level of propertyName when it exists and the gold suffices.
    void UpgradeProperty();
    bool IsEnoughGold() const;
    void CloseUI();
    void BackButtonEvent();

    void OnEnable() override;

private:
    bool bound_ = false;
};
