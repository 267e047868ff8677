#pragma once
// The result screen at the end of a ride. Until the screen is built this
// stand-in holds only what the ride calls: it records and logs the mission
// flags it was given and shows nothing.
// Its object is active only while it is up (the pause screen looks at that).

#include <array>
#include <functional>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class ResultUIController : public engine::Component {
    VONDREL_CLASS(ResultUIController)
    static ResultUIController* Instance() { return instance; }

    /// The three mission flags of the stage: [0] cleared, [1] without a crash, [2] star.
    using MissionFlags = std::array<bool, 3>;

    /// Opens the screen with the flags after the ride and as they stood before it.
    void SetOnUI(const MissionFlags& currClearState, const MissionFlags& prevClearState);

    bool isOpen = false;
    int openCount = 0;
    MissionFlags currClearState{};
    MissionFlags prevClearState{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline ResultUIController* instance = nullptr;
};
