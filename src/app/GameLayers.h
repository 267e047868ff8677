#pragma once
// The layers the game's content uses beyond the engine's own. Templates and
// scenes may name no other; a new layer is declared here.

#include "data/Constants.h"

class GameLayers {
public:
    /// The invisible road surface the steering finger is cast onto.
    static constexpr int staticBackground = 8;
};
