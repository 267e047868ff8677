#include "engine/render/GlDriverWarmUp.h"

#include <X11/Xlib.h>
#include <epoxy/glx.h>

#include <cstdlib>

namespace engine {

void GlDriverWarmUp::Start() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0' || thread_.joinable()) {
        return;
    }
    // from here two threads talk to the display server, each on its own connection
    if (XInitThreads() == 0) {
        return;
    }
    thread_ = std::thread([this] {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return;
        }
        // asking for the screen's configurations loads the vendor's GLX library
        // and its driver, as the window's context will
        int count = 0;
        if (GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count)) {
            XFree(configs);
        }
        display_ = display;
    });
}

void GlDriverWarmUp::Finish() {
    if (thread_.joinable()) {
        thread_.join();
    }
    if (display_ != nullptr) {
        // the window's connection holds the driver now; closing this one unloads nothing
        XCloseDisplay(static_cast<Display*>(display_));
        display_ = nullptr;
    }
}

}  // namespace engine
