#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the main loop
// after Update. A routine waits with
//   co_await WaitForSeconds(s);          // game time; held while the time scale is 0
//   co_await WaitForSecondsRealtime(s);  // real time
//   co_await NextFrame{};
//   co_await WaitUntil([&] { return ready; });
//   co_await OtherRoutine();             // runs a nested routine to its end
// Every wait resumes on a later frame, never the frame it started in.
// (See WaitUntil for a GCC 12 pitfall with lambdas inside co_await.)

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/BlockPool.h"

namespace engine {

class Component;

/// What the innermost frame of a routine is waiting for; shared by nested frames.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Predicate };
    Kind kind = Kind::None;
    double until = 0.0;
    std::int64_t frame = 0;  // frame the wait began in
    std::function<bool()> predicate;
    std::coroutine_handle<> current;  // innermost running frame
};

class Routine {
public:
    struct promise_type {
        RoutineWait* wait = nullptr;
        std::coroutine_handle<> parent;

        // a routine's frame comes from the block pool: starting one allocates nothing once
        // a frame of its size has been freed
        static void* operator new(std::size_t size) { return BlockPool::Shared().Allocate(size); }
        static void operator delete(void* frame) noexcept { BlockPool::Shared().Free(frame); }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // awaiting a routine runs it as a nested step
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// GCC 12 destroys a lambda written inside a co_await expression twice. A
// predicate that captures anything with a destructor (a shared_ptr, a string)
// must be named first:
//   auto done = [request] { return request->isDone(); };
//   co_await WaitUntil{done};
// Capturing by reference or `this` is safe inline.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Identifies a started routine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
