#include "engine/render/GlDriverWarmUp.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>

namespace engine {
namespace {

// glXGetFBConfigs, looked up by hand: where the GL library is missing the
// load is skipped, and the window says what is wrong
using GetFbConfigs = void** (*)(Display*, int, int*);

}  // namespace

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
        library_ = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
        const auto getConfigs =
            library_ != nullptr ? reinterpret_cast<GetFbConfigs>(dlsym(library_, "glXGetFBConfigs"))
                                : nullptr;
        if (getConfigs == nullptr) {
            return;
        }
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            return;
        }
        // asking for the screen's configurations loads the vendor's GLX library
        // and its driver, as the window's context will
        int count = 0;
        if (void** configs = getConfigs(display, DefaultScreen(display), &count)) {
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
    if (library_ != nullptr) {
        dlclose(library_);
        library_ = nullptr;
    }
}

}  // namespace engine
