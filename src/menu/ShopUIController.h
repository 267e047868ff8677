#pragma once
// The shop panel, in the menu and in the ride: exchanges cash for gold in four
// fixed packs and shows the player's gold, cash and stars while it is open. Its
// item list holds the cash section in its first half and the gold packs in the
// second; the top bar's gold button opens it at the packs.

#include <array>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneSingleton.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class ShopUIController
    : public engine::SceneSingleton<ShopUIController, engine::OnDuplicate::Replace,
                                    PanelController> {
    VONDREL_CLASS(ShopUIController)

    /// One row of the exchange: cash paid, gold received.
    struct GoldPack {
        int price;
        int worth;
    };
    static constexpr std::array<GoldPack, 4> kGoldPacks{
        {{50, 5000}, {200, 22000}, {500, 65000}, {1000, 200000}}};

    engine::Button* closeButton = nullptr;
    engine::Button* goldItem_1BuyButton = nullptr;
    engine::Button* goldItem_2BuyButton = nullptr;
    engine::Button* goldItem_3BuyButton = nullptr;
    engine::Button* goldItem_4BuyButton = nullptr;
    /// Price labels of the four packs ("50 Cash").
    engine::Text* gold1Text = nullptr;
    engine::Text* gold2Text = nullptr;
    engine::Text* gold3Text = nullptr;
    engine::Text* gold4Text = nullptr;
    /// The shop's own currency labels.
    engine::Text* goldText = nullptr;
    engine::Text* cashText = nullptr;
    engine::Text* starText = nullptr;
    /// The content of the vertical item list; the gold packs begin at half its height.
    engine::RectTransform* itemScrollContent = nullptr;

    void SetOnPopUI();
    void CloseUI();
    void BackButtonEvent();
    /// The exchange: with enough cash, cash − price and gold + worth; else the cash-lack popup.
    void BuyGoldUseCash(int price, int worth);
    void RemainGoldText();
    void RemainCashText();
    void RemainStarText();
    /// Scrolls the item list to its start (the cash section).
    void PivotToCash();
    /// Scrolls the item list to the gold packs.
    void PivotToGold();

    /// "50 " followed by the cash name.
    static std::string PriceLabel(int price, const std::string& cashName);

    void OnEnable() override;

private:
    void OnBuyButton(const GoldPack& pack);
    void WritePriceLabels();

    bool bound_ = false;
};
