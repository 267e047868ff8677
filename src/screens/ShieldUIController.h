#pragma once
// The shield offer at the start of a repeated stage. Until the screen is built
// this stand-in holds only what the ride calls: it records and logs the
// request, takes the back key while open and shows nothing; CloseUI gives the
// ride its time scale back.
// Its object is active only while it is up (the pause screen looks at that).

#include <array>
#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class ShieldUIController : public engine::Component {
    VONDREL_CLASS(ShieldUIController)
    static ShieldUIController* Instance() { return instance; }

    /// Opens the offer (the ride is frozen while it is open).
    void SetOnUI();
    /// Closes it: time scale 1.
    void CloseUI();
    void BackButtonEvent();

    bool isOpen = false;
    int openCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline ShieldUIController* instance = nullptr;
};
