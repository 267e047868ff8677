#pragma once
// How long this process has run, in wall seconds: the start-up figures of
// --stats ("scene_ready" lines) count from the moment the kernel started it.

namespace engine {

class ProcessClock {
public:
    /// Wall seconds since the process started.
    static double SecondsSinceStart();
};

}  // namespace engine
