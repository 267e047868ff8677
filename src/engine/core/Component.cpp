/*
 * Gives a component its enabled switch, its timed calls and its calls by name. Routines and
 * delayed calls are handed to the World's routine runner with this component as owner, and the
 * stop and cancel methods address them through that owner. Names resolve through classInfo_, so an
 * unregistered component has none to call.
 */
#include "engine/core/Component.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// The view points into the class record's name and is empty for an unregistered component.
std::string_view Component::className() const {
    return classInfo_ != nullptr ? std::string_view(classInfo_->name) : std::string_view{};
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not report a change to the World.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Comes before the World is told, so state that depends on enabled_ is up to date when
    // callbacks run.
    OnLifeChanged();
    World::Get().OnComponentEnabledChanged(this, enabled);
}

namespace {

// a routine or delayed call on a destroyed component would be dropped unseen
bool RefusedAfterDestroy(const Component& c, bool destroyed, std::string_view what) {
    if (!destroyed && !c.gameObject()->isDestroyed()) {
        return false;
    }
    Debug::LogError(std::string(what) + " on " + std::string(c.className()) + " of '" +
                    c.gameObject()->name() +
                    "', which is destroyed: it would never run; start it on a live component "
                    "(check gameObject()->isDestroyed() first)");
    return true;
}

}  // namespace

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (RefusedAfterDestroy(*this, destroyQueued_, "StartCoroutine")) {
        return {};
    }
    // Only the object's activity counts here; a disabled component on an active object may still
    // start routines.
    if (!gameObject_->activeInHierarchy()) {
        Debug::LogWarning("routine not started: object '" + gameObject_->name() + "' is inactive");
        return {};
    }
    return World::Get().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    World::Get().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    World::Get().routines().StopOwner(this, true, false);
}

namespace {

// Both parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once Invoke has returned.
Routine DelayedCall(std::function<void()> fn, float delay) {
    co_await WaitForSeconds{delay};
    fn();
}

}  // namespace

// Unlike StartCoroutine, this does not refuse an inactive object.
void Component::Invoke(std::function<void()> fn, float delay, std::string_view name) {
    if (RefusedAfterDestroy(*this, destroyQueued_, "Invoke")) {
        return;
    }
    World::Get().routines().Start(this, DelayedCall(std::move(fn), delay), name, true);
}

// The name is looked up now, so a misspelt method is logged at the call and not after the delay.
void Component::Invoke(std::string_view method, float delay) {
    const auto* call = classInfo_ != nullptr ? classInfo_->FindMethod(method) : nullptr;
    if (call == nullptr) {
        Debug::LogError("Invoke: " + std::string(className()) + " has no method '" +
                        std::string(method) + "'");
        return;
    }
    // Passing the method's name along is what lets CancelInvoke and IsInvoking ask for this call
    // by name.
    Invoke([this, call] { (*call)(*this); }, delay, method);
}

void Component::CancelInvoke() {
    World::Get().routines().StopOwner(this, false, true);
}

void Component::CancelInvoke(std::string_view method) {
    World::Get().routines().StopOwner(this, false, true, method);
}

bool Component::IsInvoking(std::string_view method) const {
    return World::Get().routines().HasInvoke(this, method);
}

// Unlike Invoke, a missing method is no error and logs nothing; the caller learns of it from the
// result.
bool Component::SendMessage(std::string_view method) {
    const auto* call = classInfo_ != nullptr ? classInfo_->FindMethod(method) : nullptr;
    if (call == nullptr) {
        return false;
    }
    (*call)(*this);
    return true;
}

}  // namespace engine
