#pragma once
// The upgrade bar under the garage: for the bike in front, each of the four
// properties with its level, a five-step gauge and either its price (the buy
// button, or "not enough gold") or the maximum mark; one press buys the next
// level. A detail button beside each opens PropertyDetailController. The bar
// slides in again whenever the garage pages to another bike.

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"
#include "menu/BikeProperty.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class MainBottomUIController : public engine::SceneSingleton<MainBottomUIController> {
    VONDREL_CLASS(MainBottomUIController)

    /// Seconds of the bar's slide-in.
    static constexpr float slideInTime = 0.4f;

    // per property: the level label; five gauge pictures; three state objects
    // (affordable with the buy button and price, maximum, not enough gold with the
    // price); two price labels (in the affordable and the not-enough state)
    engine::Text* engineLevelText = nullptr;
    std::vector<engine::GameObject*> engineState;
    std::vector<engine::GameObject*> engineBuyInfo;
    std::vector<engine::Text*> enginePrice;
    engine::Button* engineBuyButton = nullptr;
    engine::Button* engineDetailButton = nullptr;
    engine::Text* handlingLevelText = nullptr;
    std::vector<engine::GameObject*> handlingState;
    std::vector<engine::GameObject*> handlingBuyInfo;
    std::vector<engine::Text*> handlingPrice;
    engine::Button* handlingBuyButton = nullptr;
    engine::Button* handlingDetailButton = nullptr;
    engine::Text* boostLevelText = nullptr;
    std::vector<engine::GameObject*> boostState;
    std::vector<engine::GameObject*> boostBuyInfo;
    std::vector<engine::Text*> boostPrice;
    engine::Button* boostBuyButton = nullptr;
    engine::Button* boostDetailButton = nullptr;
    engine::Text* goldLevelText = nullptr;
    std::vector<engine::GameObject*> goldState;
    std::vector<engine::GameObject*> goldBuyInfo;
    std::vector<engine::Text*> goldPrice;
    engine::Button* goldBuyButton = nullptr;
    engine::Button* goldDetailButton = nullptr;
    /// The bar's content area, the part that slides in.
    engine::RectTransform* bikeComponentContent = nullptr;

    /// Refreshes the four properties (extraGold, engine, handling, boost) for the current bike.
    void PrintUpgradeData();
    void CheckPropertyUpgradeData(const std::string& property, engine::Text* levelText,
                                  const std::vector<engine::GameObject*>& starStateArray,
                                  const std::vector<engine::GameObject*>& buyInfoArray,
                                  const std::vector<engine::Text*>& priceArray);
    /// Takes the price (the caller has raised the level), refreshes the bar and
    /// the gold label and saves locally. level is not used.
    void UpgradeProperty(int level, int levelUpCost);
    /// The slide-in: the content starts a canvas width to the left and moves to x = 0.
    void ComponentnContentAnimation();
    /// A buy button of the bar: the next level, when affordable.
    void BuyFromBar(const std::string& property);
    /// A detail button of the bar: the detail panel for that property.
    void OpenDetail(const std::string& property);

    void OnEnable() override;

private:
    struct Row {
        const char* property;
        engine::Text* levelText;
        const std::vector<engine::GameObject*>* state;
        const std::vector<engine::GameObject*>* buyInfo;
        const std::vector<engine::Text*>* price;
        engine::Button* buyButton;
        engine::Button* detailButton;
    };
    /// In refresh order: extraGold, engine, handling, boost.
    std::vector<Row> Rows() const;

    bool bound_ = false;
};
