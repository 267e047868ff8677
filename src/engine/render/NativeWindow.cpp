/*
 * Asks the X server for a window's actual size through SDL's native handle, and returns false
 * without touching width or height where there is no X11 window to ask.
 */
#include "engine/render/NativeWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

bool NativeWindow::ServerSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XWindowAttributes attributes;
    // Waits until the server has handled the requests already sent, so the size read next reflects
    // them.
    XSync(info.info.x11.display, False);
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace engine
