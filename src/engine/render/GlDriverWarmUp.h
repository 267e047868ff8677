#pragma once
// Loads the system's OpenGL driver on a thread of its own while SDL connects
// to the display: on software GL, loading the driver and its shader compiler
// is most of the time a window takes to open.

#include <thread>

namespace engine {

class GlDriverWarmUp {
public:
    GlDriverWarmUp() = default;
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;
    ~GlDriverWarmUp() { Finish(); }

    /// Starts the load on an X display; does nothing elsewhere. Called before
    /// anything else in the process talks to the display.
    void Start();
    /// Waits for the load and lets go of its connection. Called once the
    /// window's own context exists, so the driver stays loaded.
    void Finish();

private:
    std::thread thread_;
    void* library_ = nullptr;  // the GL library, held while the load runs
    void* display_ = nullptr;  // the load's own connection to the display
};

}  // namespace engine
