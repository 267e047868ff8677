#pragma once
// The shop panel. Until the shop is built this holds what the dialogs and the
// ride call: a panel that opens with its back handler, closes from its close
// button or the back key, and scrolls its item list back to the start.

#include "engine/core/ClassRegistry.h"
#include "screens/PanelController.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

class ShopUIController : public PanelController {
    VONDREL_CLASS(ShopUIController)
    static ShopUIController* Instance() { return instance; }

    engine::Button* closeButton = nullptr;
    /// The content of the vertical item list.
    engine::RectTransform* itemScrollContent = nullptr;

    void SetOnPopUI();
    void CloseUI();
    void BackButtonEvent();
    /// Scrolls the item list to its start (the cash packs).
    void PivotToCash();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static inline ShopUIController* instance = nullptr;
    bool bound_ = false;
};
