#pragma once
// The cross-promotion page of the maker's other games. Until the page is built
// this stand-in holds only what the quit dialog calls: Instance and
// SetOnMoreGames, which logs the call and counts it.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class MoreGamesUIController : public engine::Component {
    VONDREL_CLASS(MoreGamesUIController)
    static MoreGamesUIController* Instance() { return instance; }

    /// Opens the page over whatever is showing.
    void SetOnMoreGames();
    int openCount = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline MoreGamesUIController* instance = nullptr;
};
