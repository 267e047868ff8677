/*
 * Runs one state machine for each layer of the controller and turns the active states into a pose
 * and a list of events. The parameter calls, the queries and Evaluate first go through
 * EnsureBound, which rebuilds the parameters and layers when the controller pointer has changed.
 * Evaluate then takes the layers in order: it advances the clocks, collects events, steps a fade
 * or looks for a transition, and blends the clips into the shared pose. The pose is written after
 * the last layer, and the events fire after that. The weights buffer is scratch that each
 * BlendWeights call overwrites.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// names hashed so far, so a warning can say which parameter it means
std::unordered_map<int, std::string>& HashedNames() {
    // One table serves all Animators, and being local to the function it is built on first use.
    static std::unordered_map<int, std::string> names;
    return names;
}

}  // namespace

VONDREL_REGISTER(Animator) {
    cls.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime);
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : name) {
        // The cast stops characters above 127 from being sign-extended where char is signed, which
        // would change the hash.
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    const int id = static_cast<int>(h);
    HashedNames().try_emplace(id, name);
    return id;
}

// ---------------------------------------------------------------------------
// parameters

void Animator::EnsureBound() {
    // Only the pointer is compared, so the controller's layer list must keep its size while bound:
    // layers_ is indexed in step with it.
    if (runtimeAnimatorController == bound_) {
        return;
    }
    std::vector<Param> old = std::move(params_);
    params_.clear();
    bound_ = runtimeAnimatorController;
    layers_.clear();
    if (bound_ == nullptr) {
        return;
    }
    for (const auto& p : bound_->parameters) {
        float value = p.defaultValue;
        for (const Param& o : old) {
            // A value carries over only if name and type both match. Triggers go back to their
            // default, so one left pending cannot set off a transition in the new controller.
            if (o.name == p.name && o.type == p.type && p.type != Type::Trigger) {
                value = o.value;
            }
        }
        params_.push_back({StringToHash(p.name), p.name, p.type, value});
    }
    // Fresh runs have state -1, which makes the next Evaluate enter each layer's default state.
    layers_.assign(bound_->layers.size(), LayerRun{});
    pose_.Rebind(transform());
}

// Returns a pointer into params_, which a later rebind invalidates, so callers use it at once and
// do not store it.
Animator::Param* Animator::Find(int id, Type type, const char* call) {
    EnsureBound();
    for (Param& p : params_) {
        if (p.id == id) {
            // ints and floats convert, as do bools and triggers
            const bool numeric = type == Type::Float || type == Type::Int;
            const bool pNumeric = p.type == Type::Float || p.type == Type::Int;
            // Asking for a float finds an int parameter, but asking for a float when the parameter
            // is a bool falls through to the warning and null.
            if (numeric == pNumeric) {
                return &p;
            }
            break;
        }
    }
    const auto name = HashedNames().find(id);
    const std::string label = name != HashedNames().end() ? name->second : std::to_string(id);
    // Each label is reported once per Animator. Without a controller the call is silent: setters
    // do nothing and getters return zero or false.
    if (bound_ != nullptr && warned_.insert(label).second) {
        Debug::LogWarning("Animator on " + transform()->path() + ": " + call + "(\"" + label +
                          "\"): the controller has no such parameter of that kind");
    }
    return nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (Param* p = Find(id, Type::Float, "SetFloat")) {
        // Keeps an int parameter whole, so that Equals conditions can match it: 2.7 is stored as 2
        // and -2.7 as -2.
        p->value = p->type == Type::Int ? std::trunc(value) : value;
    }
}

float Animator::GetFloat(int id) {
    const Param* p = Find(id, Type::Float, "GetFloat");
    return p != nullptr ? p->value : 0.0f;
}

void Animator::SetInteger(int id, int value) {
    if (Param* p = Find(id, Type::Int, "SetInteger")) {
        p->value = static_cast<float>(value);
    }
}

int Animator::GetInteger(int id) {
    const Param* p = Find(id, Type::Int, "GetInteger");
    return p != nullptr ? static_cast<int>(p->value) : 0;
}

void Animator::SetBool(int id, bool value) {
    if (Param* p = Find(id, Type::Bool, "SetBool")) {
        p->value = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(int id) {
    const Param* p = Find(id, Type::Bool, "GetBool");
    return p != nullptr && p->value != 0.0f;
}

void Animator::SetTrigger(int id) {
    if (Param* p = Find(id, Type::Trigger, "SetTrigger")) {
        p->value = 1.0f;
    }
}

void Animator::ResetTrigger(int id) {
    if (Param* p = Find(id, Type::Trigger, "ResetTrigger")) {
        p->value = 0.0f;
    }
}

void Animator::SetController(AnimatorController* controller) {
    runtimeAnimatorController = controller;
    EnsureBound();
}

// ---------------------------------------------------------------------------
// states

float Animator::StateSpeed(const State& state) {
    float s = state.speed * speed;
    if (!state.speedParameter.empty()) {
        // A speed parameter the controller lacks reads as 0, which holds the state still.
        s *= GetFloat(StringToHash(state.speedParameter));
    }
    return s;
}

void Animator::BlendWeights(const State& state, std::vector<float>& w) {
    const auto& m = state.motions;
    // The state needs at least one motion, with thresholds in ascending order. At most two
    // neighbouring motions then get weight, and the weights sum to 1.
    w.assign(m.size(), 0.0f);
    const float x = GetFloat(StringToHash(state.blendParameter));
    if (x <= m.front().threshold) {
        w.front() = 1.0f;
        return;
    }
    if (x >= m.back().threshold) {
        w.back() = 1.0f;
        return;
    }
    for (size_t i = 0; i + 1 < m.size(); ++i) {
        if (x >= m[i].threshold && x < m[i + 1].threshold) {
            // Thresholds -1, 0 and 1 with x = 0.25 choose the second pair: t is 0.25 and the
            // weights are 0, 0.75 and 0.25. The test above admits only pairs with a positive gap,
            // so this cannot divide by zero.
            const float t = (x - m[i].threshold) / (m[i + 1].threshold - m[i].threshold);
            w[i] = 1.0f - t;
            w[i + 1] = t;
            return;
        }
    }
}

float Animator::StateLength(const State& state) {
    if (state.clip != nullptr) {
        return state.clip->length;
    }
    BlendWeights(state, weights_);
    float length = 0.0f;
    for (size_t i = 0; i < state.motions.size(); ++i) {
        // Clips of 1 and 2 seconds at weights 0.75 and 0.25 give 1.25 seconds. Each motion needs a
        // clip, even at weight 0, because its length is read regardless.
        length += weights_[i] * state.motions[i].clip->length;
    }
    return length;
}

double Animator::NormalizedTime(const State& state, double time) {
    const float length = StateLength(state);
    // A state of zero length reports 0, so a transition waiting for a positive exit time is not
    // taken from it.
    return length > 0.0f ? time / length : 0.0;
}

void Animator::AddState(const State& state, double time, float weight) {
    if (weight <= 0.0f) {
        return;
    }
    if (state.clip != nullptr) {
        pose_.Add(transform(), *state.clip, state.clip->WrapTime(time, state.clip->wrapMode),
                  weight);
        return;
    }
    // the motions of a blend run in step: the same share of each one's length
    const double n = NormalizedTime(state, time);
    BlendWeights(state, weights_);
    for (size_t i = 0; i < state.motions.size(); ++i) {
        const AnimationClip* clip = state.motions[i].clip;
        // At n = 0.5, clips of 1 and 0.6 seconds are sampled at 0.5 and 0.3 seconds, so their
        // cycles stay aligned while the blend changes.
        pose_.Add(transform(), *clip, clip->WrapTime(n * clip->length, clip->wrapMode),
                  weight * weights_[i]);
    }
}

void Animator::CollectEvents(const State& state, double from, double to) {
    if (state.clip != nullptr) {
        state.clip->EventsBetween(from, to, state.clip->wrapMode, events_);
        return;
    }
    // a blend fires the events of the motion that counts most
    const double n0 = NormalizedTime(state, from);
    const double n1 = NormalizedTime(state, to);
    BlendWeights(state, weights_);
    // On a tie max_element returns the first, so the motion listed earlier fires its events.
    const size_t top =
        static_cast<size_t>(std::max_element(weights_.begin(), weights_.end()) - weights_.begin());
    const AnimationClip* clip = state.motions[top].clip;
    clip->EventsBetween(n0 * clip->length, n1 * clip->length, clip->wrapMode, events_);
}

// Takes the first transition that passes its tests, so the order of the controller's list is the
// priority within each of the two passes. It changes only the layer's run and the spent triggers;
// Evaluate does the sampling.
bool Animator::TryTransition(size_t index) {
    using Mode = AnimatorController::Condition::Mode;
    LayerRun& run = layers_[index];
    const auto& layer = bound_->layers[index];
    // transitions from any state come first
    for (const bool any : {true, false}) {
        for (const auto& t : layer.transitions) {
            if ((t.from == -1) != any || (!any && t.from != run.state)) {
                continue;
            }
            if (any && t.to == run.state && !t.canTransitionToSelf) {
                continue;
            }
            // The time is not wrapped, so on a looping clip an exit time of 2.5 waits for two and
            // a half passes.
            if (t.hasExitTime && NormalizedTime(layer.states[static_cast<size_t>(run.state)],
                                                run.time) < t.exitTime) {
                continue;
            }
            bool met = true;
            for (const auto& c : t.conditions) {
                const Param* p =
                    Find(StringToHash(c.parameter),
                         c.mode == Mode::If || c.mode == Mode::IfNot ? Type::Bool : Type::Float,
                         "condition");
                // A missing parameter counts as 0, so IfNot passes, and so does Less with a
                // positive threshold.
                const float v = p != nullptr ? p->value : 0.0f;
                switch (c.mode) {
                    case Mode::If:
                        met = v != 0.0f;
                        break;
                    case Mode::IfNot:
                        met = v == 0.0f;
                        break;
                    case Mode::Greater:
                        met = v > c.threshold;
                        break;
                    case Mode::Less:
                        met = v < c.threshold;
                        break;
                    case Mode::Equals:
                        met = v == c.threshold;
                        break;
                    case Mode::NotEqual:
                        met = v != c.threshold;
                        break;
                }
                // All conditions must hold, so the first failure ends the check. A transition
                // without conditions passes here.
                if (!met) {
                    break;
                }
            }
            if (!met) {
                continue;
            }
            // the triggers it used are spent
            for (const auto& c : t.conditions) {
                // Runs only once the transition is certain, so a trigger survives an attempt that
                // failed on another condition. Layers share the parameters: a trigger spent by one
                // layer is already clear when later layers are tested.
                for (Param& p : params_) {
                    if (p.name == c.parameter && p.type == Type::Trigger) {
                        p.value = 0.0f;
                    }
                }
            }
            if (t.duration <= 0.0f) {
                run.state = t.to;
                run.time = 0.0;
                run.next = -1;
            } else {
                // The state being left stays in run.state until Evaluate finishes the fade.
                run.next = t.to;
                run.nextTime = 0.0;
                run.fade = 0.0f;
                run.fadeDuration = t.duration;
            }
            return true;
        }
    }
    return false;
}

void Animator::Evaluate(float dt) {
    EnsureBound();
    if (bound_ == nullptr) {
        return;
    }
    events_.clear();
    pose_.Begin();
    for (size_t i = 0; i < layers_.size(); ++i) {
        LayerRun& run = layers_[i];
        const auto& layer = bound_->layers[i];
        if (run.state < 0) {
            run.state = layer.defaultState;
            run.time = 0.0;
        }
        const State* current = &layer.states[static_cast<size_t>(run.state)];
        const double from = run.time;
        run.time += dt * StateSpeed(*current);
        // Events are collected before a transition is tried, so the stretch just played in the old
        // state still counts.
        CollectEvents(*current, from, run.time);
        if (run.next >= 0) {
            const State& next = layer.states[static_cast<size_t>(run.next)];
            const double nextFrom = run.nextTime;
            run.nextTime += dt * StateSpeed(next);
            CollectEvents(next, nextFrom, run.nextTime);
            // No transition is tried during a fade, so a fade runs to its end and triggers set
            // meanwhile wait for it.
            run.fade += dt;
            if (run.fade >= run.fadeDuration) {
                run.state = run.next;
                // The new state carries on from the time it reached while fading in; resetting it
                // would make the motion jump.
                run.time = run.nextTime;
                run.next = -1;
            }
        } else {
            TryTransition(i);
        }
        // Looked up again because the fade or the transition above may have changed the state.
        current = &layer.states[static_cast<size_t>(run.state)];
        if (run.next >= 0) {
            // A fade of 0.05 out of 0.2 seconds gives 0.25 to the new state and 0.75 to the old.
            // TryTransition starts a fade only with a positive duration, so the division is sound.
            const float w = std::clamp(run.fade / run.fadeDuration, 0.0f, 1.0f);
            AddState(*current, run.time, 1.0f - w);
            AddState(layer.states[static_cast<size_t>(run.next)], run.nextTime, w);
        } else {
            AddState(*current, run.time, 1.0f);
        }
        // The first layer counts fully, whatever weight the controller gives it.
        pose_.EndLayer(i == 0 ? 1.0f : layer.weight);
    }
    // Written before the events fire, so their receivers see this frame's pose.
    pose_.Apply();
    FireEvents();
}

void Animator::FireEvents() {
    // Works on a copy because a receiver may call Evaluate again, which clears events_.
    const std::vector<const AnimationClip::Event*> events = events_;
    GameObject* go = gameObject();
    const std::uint64_t id = go->id();
    for (const AnimationClip::Event* e : events) {
        bool received = false;
        // A receiver may destroy this object or change its components, so both the id and the
        // count are checked anew before each call.
        for (size_t i = 0; GameObject::IsAlive(id) && i < go->components().size(); ++i) {
            // SendMessage stands to the left of the || so that it still runs after an earlier
            // component has accepted the event.
            received = go->components()[i]->SendMessage(e->function) || received;
        }
        if (!GameObject::IsAlive(id)) {
            // This component belongs to the destroyed object, so its members must not be touched
            // from here on.
            return;
        }
        if (!received && warned_.insert(e->function).second) {
            Debug::LogWarning("Animator on " + transform()->path() + ": event '" + e->function +
                              "' has no receiver (register it with .Method)");
        }
    }
}

void Animator::LateUpdate() {
    Evaluate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

std::string Animator::GetCurrentStateName(int layer) {
    EnsureBound();
    if (bound_ == nullptr || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return {};
    }
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    const auto& l = bound_->layers[static_cast<size_t>(layer)];
    // Before the first Evaluate the layer has no state yet, so the default it will enter is
    // reported.
    return l.states[static_cast<size_t>(run.state < 0 ? l.defaultState : run.state)].name;
}

float Animator::GetCurrentStateNormalizedTime(int layer) {
    EnsureBound();
    if (bound_ == nullptr || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return 0.0f;
    }
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.state < 0) {
        return 0.0f;
    }
    const auto& l = bound_->layers[static_cast<size_t>(layer)];
    return static_cast<float>(NormalizedTime(l.states[static_cast<size_t>(run.state)], run.time));
}

bool Animator::IsInTransition(int layer) {
    EnsureBound();
    // EnsureBound leaves layers_ empty without a controller, so the range test covers that case
    // too.
    return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<size_t>(layer)].next >= 0;
}

}  // namespace engine
