/*
 * Keeps the service's flags and activation count in one engine::Runtime part; activations are
 * counted whether or not Init succeeded.
 */
#include "platform/SocialSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace platform {
namespace {

struct State {
    static constexpr int kRuntimeRank = 50;
    static constexpr const char* kRuntimeName = "games service";
    bool initialized = false;
    bool initFails = false;
    int activations = 0;
};

State& Get() {
    return engine::Runtime::Part<State>();
}

}  // namespace

bool SocialSdk::IsInitialized() {
    return Get().initialized;
}

void SocialSdk::Init(std::function<void()> onInitialized) {
    State& s = Get();
    s.initialized = !s.initFails;
    engine::Debug::Log(s.initialized ? "social: initialised" : "social: initialisation failed");
    // Called after a failed start as well, so the callback has to ask IsInitialized for the
    // outcome.
    if (onInitialized) {
        onInitialized();
    }
}

void SocialSdk::ActivateApp() {
    ++Get().activations;
    engine::Debug::Log("social: app activated");
}

int SocialSdk::activationCount() {
    return Get().activations;
}

void SocialSdk::SetInitFails(bool fails) {
    // Takes effect at the next Init; until then IsInitialized keeps its value.
    Get().initFails = fails;
}

void SocialSdk::Reset() {
    // Also drops a scripted failure.
    Get() = State{};
}

}  // namespace platform
