#pragma once
// Stand-in for the social SDK: initialisation and the app-activation signal,
// each written to the log. Initialisation answers at once, successfully unless
// a test scripted a failure.

#include <functional>

namespace platform {

class SocialSdk {
public:
    static bool IsInitialized();
    /// Initialises and then calls onInitialized (at once, on the main thread).
    static void Init(std::function<void()> onInitialized);
    /// Signals that the app came to the foreground.
    static void ActivateApp();
    /// How many activations were signalled in this process.
    static int activationCount();

    /// Tests: the next Init fails (IsInitialized stays false) when set.
    static void SetInitFails(bool fails);
    /// Tests: back to the state of a fresh process.
    static void Reset();
};

}  // namespace platform
