#pragma once
// The state of one stage. The stage select's button class owns it in the stored
// format ("StageButtonController+Stage"); the profile stores its numbers.

#include <cstdint>

enum class Stage : std::int32_t {
    Unlock = 0,  ///< playable, not yet cleared
    Lock = 1,    ///< not playable
    Clear = 2,   ///< cleared at least once
};
