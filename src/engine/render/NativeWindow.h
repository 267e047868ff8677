#pragma once
// What the display server itself says about a window, where SDL's own record
// may be ahead of it (SDL counts a fullscreen request as done; on X without a
// window manager nobody carries it out). Kept apart: the X headers' macros
// (None, Bool, …) clash with engine names.

struct SDL_Window;

namespace engine {

class NativeWindow {
public:
    /// The window's size on the display server; false where it cannot tell
    /// (not X11), and then SDL's size is the one to go by.
    static bool ServerSize(SDL_Window* window, int& width, int& height);
};

}  // namespace engine
