#pragma once
// The stage select panel of the menu. Until the menu is built this holds only
// what the scene flow calls: Instance and SetOnPopupUI, which logs the call.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class StageSelectUIController : public engine::Component {
    VONDREL_CLASS(StageSelectUIController)
    static StageSelectUIController* Instance() { return instance; }
    void SetOnPopupUI();
    bool isOpen = false;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline StageSelectUIController* instance = nullptr;
};
