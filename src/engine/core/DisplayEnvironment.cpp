/*
 * Reads only the process environment and tries no connection; a variable set to an empty string
 * counts as unset.
 */
#include "engine/core/DisplayEnvironment.h"

#include <cstdlib>

namespace engine {

bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace engine
