#pragma once
// The intro scene's consent decision. The consent panels are not in the game
// yet, so every player goes on to the menu 2 s after the intro starts; nothing
// is stored as consent, so the panels will still ask once they exist.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class GDPRManager : public engine::Component {
    VONDREL_CLASS(GDPRManager)
    static bool IsEUCountry();
    void Start() override;

private:
    engine::Routine Decide();
};
