#pragma once
// The developer's panel of the menu: add gold, cash or stars, clear every
// stage, or reset all data. It shows and acts only when the game runs with
// --debug; every change refreshes the menu and is saved locally at once.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}

class CheatController : public engine::Component {
    VONDREL_CLASS(CheatController)

    static constexpr int addedGold = 1000000;
    static constexpr int addedCash = 1000;
    static constexpr int addedStars = 100;

    engine::Button* addGoldButton = nullptr;
    engine::Button* addCashButton = nullptr;
    engine::Button* addStarButton = nullptr;
    engine::Button* stageClearButton = nullptr;
    engine::Button* dataResetButton = nullptr;

    /// Every theme and difficulty open, every stage cleared with three stars, 900 stars.
    void StageAllClear();
    /// Forgets every stored preference and starts the profile as a new player's.
    void DataReset();

    void OnEnable() override;

private:
    void Bind(engine::Button* button, void (CheatController::*action)());
    void AddGold();
    void AddCash();
    void AddStars();
    void ResetAndRefresh();

    bool bound_ = false;
};
