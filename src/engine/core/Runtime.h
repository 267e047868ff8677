#pragma once
// One run of the game: every piece of state the engine and the game change while
// they run (the world with its routines and tweens, time, input, scenes, asset
// cache, preferences, layers, the trace, the subsystems, each singleton's place)
// lives in the current Runtime, made and destroyed as a unit. The static
// accessors (Time::deltaTime(), World::Get(), Input::GetKey()) reach its parts.
//
// Runtime::Restart(options) is the one reset: the game, the tests (each test gets
// a fresh runtime), the tools and the benchmarks all begin a run with it, so
// nothing of one run reaches the next.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Check.h"

namespace engine {

class Runtime {
public:
    enum class Subsystems { Start, None };
    /// Makes the runtime current with every part fresh, then runs the begin steps
    /// (Application::options() answers these options; the subsystems start unless None).
    explicit Runtime(const LaunchOptions& options, Subsystems subsystems = Subsystems::None);
    /// The end steps (the world's objects with OnDisable/OnDestroy, then the
    /// subsystems), then every part in the reverse order of its making.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime; a check failure says how to make one when there is none.
    static Runtime& Current();
    static bool exists() { return current_ != nullptr; }

    /// The one reset: ends the current runtime (if any) and makes a fresh one,
    /// with the subsystems for its options started (None: the world alone, for
    /// tests that drive components without window, physics, sound or UI).
    static Runtime& Restart(const LaunchOptions& options = LaunchOptions{.headless = true},
                            Subsystems subsystems = Subsystems::Start);
    /// Ends the runtime Restart made (nothing when there is none).
    static void Shutdown();

    /// A part of the current runtime (a type registered with RuntimePart).
    template <class T>
    static T& Part();
    /// The part, or nullptr without a runtime (for what may run outside one: the log).
    template <class T>
    static T* FindPart();

    /// A step when a runtime is made (after every part) or starts to end (before
    /// any part goes, highest rank first): the application takes its options and
    /// starts or stops the subsystems, the world destroys its objects.
    using BeginStep = void (*)(const LaunchOptions& options, bool startSubsystems);
    static void AddBeginStep(BeginStep step);
    static void AddEndStep(int rank, void (*step)());

    using PartFactory = std::function<std::shared_ptr<void>()>;
    /// Every runtime makes this part, lower ranks first, and destroys it in reverse.
    static std::size_t RegisterPart(int rank, const char* name, PartFactory factory);

private:
    static void* PartAt(std::size_t slot);
    static void* FindPartAt(std::size_t slot);

    static inline Runtime* current_ = nullptr;
    std::vector<std::shared_ptr<void>> parts_;  // by slot
};

/// Makes T a part of every runtime: `RuntimePart<State>::slot` in the .cpp that
/// owns the state, with T::kRuntimeRank and T::kRuntimeName. Ranks:
/// 0 trace and log, 10 preferences and assets, 20 time, input, layers, scenes,
/// 30 engine systems, 40 the application, 50 the game's own, 100 the world.
template <class T>
struct RuntimePart {
    static inline const std::size_t slot =
        Runtime::RegisterPart(T::kRuntimeRank, T::kRuntimeName,
                              [] { return std::static_pointer_cast<void>(std::make_shared<T>()); });
};

template <class T>
T& Runtime::Part() {
    return *static_cast<T*>(PartAt(RuntimePart<T>::slot));
}

template <class T>
T* Runtime::FindPart() {
    return static_cast<T*>(FindPartAt(RuntimePart<T>::slot));
}

}  // namespace engine
