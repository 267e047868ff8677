/*
 * Moves control between nested coroutines and records what the innermost one waits for. The frames
 * of a routine share one RoutineWait: awaiting a nested routine points current at it, its end
 * points current back at the caller, and the wait types fill in kind, deadline and frame. Whoever
 * resumes the routine reads that record to tell when to resume and which frame.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.wait != nullptr) {
            p.wait->current = p.parent;
        }
        return p.parent;  // the nested routine ended: the caller carries on at once
    }
    // The outermost routine has no caller, so control returns to whoever called resume(), with the
    // frame suspended at its end and still to be destroyed.
    return std::noop_coroutine();
}

// The exception stops here: after logging, the coroutine goes on to its final suspend, so an
// awaiting caller continues as if the nested routine had returned.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("routine threw: ") + e.what());
    } catch (...) {
        Debug::LogError("routine threw an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = parent;
    child.wait = parent.promise().wait;
    if (child.wait != nullptr) {
        child.wait->current = handle_;
        child.wait->kind = RoutineWait::Kind::None;
    }
    // Transfers straight into the child, so it starts within the same frame.
    return handle_;
}

namespace {

void Begin(Routine::Handle h, RoutineWait::Kind kind, double until) {
    RoutineWait* w = h.promise().wait;
    if (w == nullptr) {
        return;
    }
    w->kind = kind;
    w->until = until;
    w->frame = Time::frameCount();
    w->current = h;
}

}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    // The deadline is absolute: a 2 second wait begun at time 10 ends at 12.
    Begin(h, RoutineWait::Kind::GameTime, Time::time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Begin(h, RoutineWait::Kind::RealTime, Time::unscaledTime() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Begin(h, RoutineWait::Kind::NextFrame, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    Begin(h, RoutineWait::Kind::Predicate, 0.0);
    // Reached only when await_ready found the predicate empty or false; a true one continues
    // without suspending.
    if (RoutineWait* w = h.promise().wait) {
        w->predicate = predicate;
    }
}

}  // namespace engine
