#pragma once
// Whether the environment names a display a window could open on; what runs
// only beside a window (the sound device's early opening) asks it too.

namespace engine {

/// DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER is set and not empty.
bool DisplayNamed();

}  // namespace engine
