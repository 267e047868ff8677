#include "engine/core/ProcessClock.h"

#include <ctime>

namespace engine {
namespace {

double Seconds(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Taken before any other initialiser of the program runs. What ran before it
// was the dynamic loader, on this one thread and busy the whole time, so the
// CPU time spent so far is the wall time since the start.
double startWall = 0.0;

__attribute__((constructor(101))) void NoteProcessStart() {
    startWall = Seconds(CLOCK_MONOTONIC) - Seconds(CLOCK_PROCESS_CPUTIME_ID);
}

}  // namespace

double ProcessClock::SecondsSinceStart() {
    return Seconds(CLOCK_MONOTONIC) - startWall;
}

}  // namespace engine
