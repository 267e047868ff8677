/*
 * Plays animation clips on a game object by keeping one state per clip name, each with its own
 * time, speed, weight and fade. Play and CrossFade only set up states; LateUpdate then advances
 * the enabled ones, gathers the events they passed, blends the pose and fires the events last.
 * When only renderers would notice, the pose is left pending and computed later from the states.
 * Code that changes a state from outside the frame step must therefore call WriteDeferredPose
 * first, or the waiting pose would come out different.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/EnumField.h"

VONDREL_ENUM_FIELD(engine::Animation::CullingType, {"AlwaysAnimate", "BasedOnRenderers"})

namespace engine {

VONDREL_REGISTER(Animation) {
    cls.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("unscaledTime", &Animation::unscaledTime)
        .Field("cullingType", &Animation::cullingType);
}

// Builds the states once, on first need. The main clip goes in front of the list, so when two
// clips share a name the main one wins and the later one gets no state.
void Animation::EnsureStates() {
    if (statesBuilt_) {
        return;
    }
    // Set before the loop because GetState calls back into EnsureStates, which would otherwise
    // recurse without end.
    statesBuilt_ = true;
    deferKnown_ = false;
    std::vector<AnimationClip*> all = clips;
    all.insert(all.begin(), clip);
    for (AnimationClip* c : all) {
        if (c != nullptr && GetState(c->name) == nullptr) {
            states_.push_back(std::make_unique<AnimationState>(c->name, c));
        }
    }
}

AnimationState* Animation::GetState(std::string_view name) {
    WriteDeferredPose();  // the caller may change the state the waiting pose comes from
    EnsureStates();
    for (auto& s : states_) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

// A name already in use has its state replaced, which destroys the old AnimationState: pointers
// obtained from GetState for that name are then invalid. The deferral answer is dropped because
// the new clip may hold other kinds of curves.
void Animation::AddClip(AnimationClip* added, std::string name) {
    if (added == nullptr) {
        return;
    }
    WriteDeferredPose();
    EnsureStates();
    auto state = std::make_unique<AnimationState>(std::move(name), added);
    for (auto& s : states_) {
        if (s->name() == state->name()) {
            s = std::move(state);
            deferKnown_ = false;
            return;
        }
    }
    states_.push_back(std::move(state));
    deferKnown_ = false;
}

// Counts states, so clips that share a name count once and null entries not at all.
int Animation::GetClipCount() {
    EnsureStates();
    return static_cast<int>(states_.size());
}

bool Animation::Play() {
    return clip != nullptr && Play(clip->name);
}

// Stops and rewinds the other states but leaves this one's time alone, so playing a clip that
// already runs continues it and merely cancels its fade.
bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    if (state == nullptr) {
        Debug::LogWarning("Animation on " + transform()->path() + ": no clip named '" +
                          std::string(name) + "' to play");
        return false;
    }
    for (auto& s : states_) {
        if (s.get() != state && s->enabled_) {
            s->enabled_ = false;
            s->time = 0.0f;
        }
    }
    state->enabled_ = true;
    state->weight = 1.0f;
    state->fadeRate_ = 0.0f;
    state->stopWhenFaded_ = false;
    pose_.Rebind(transform());
    pose_.Prepare(*state->clip());
    return true;
}

// Fades the named state to weight 1 and the other enabled ones to 0, after which they stop. A
// length of zero or less becomes a plain Play; an unknown name returns false without a warning.
bool Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* state = GetState(name);
    if (state == nullptr || fadeLength <= 0.0f) {
        return state != nullptr && Play(name);
    }
    for (auto& s : states_) {
        if (s.get() != state && s->enabled_) {
            s->fadeTarget_ = 0.0f;
            // Weight per second: a length of 0.5 gives a rate of 2, so a state at weight 0.5 is
            // gone after 0.25 seconds.
            s->fadeRate_ = 1.0f / fadeLength;
            s->stopWhenFaded_ = true;
        }
    }
    // A state already running keeps its weight and fades on from there, which avoids a jump in the
    // pose.
    if (!state->enabled_) {
        state->enabled_ = true;
        state->weight = 0.0f;
    }
    state->fadeTarget_ = 1.0f;
    state->fadeRate_ = 1.0f / fadeLength;
    state->stopWhenFaded_ = false;
    pose_.Rebind(transform());
    pose_.Prepare(*state->clip());
    return true;
}

void Animation::Stop() {
    WriteDeferredPose();  // the pose stays as the last frame left it
    for (auto& s : states_) {
        s->enabled_ = false;
        s->time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    WriteDeferredPose();
    if (AnimationState* s = GetState(name)) {
        s->enabled_ = false;
        s->time = 0.0f;
    }
}

// Does not build the states, so it answers false until something else has.
bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : states_) {
        if (s->name() == name) {
            return s->enabled_;
        }
    }
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

void Animation::OnEnable() {
    if (playAutomatically && clip != nullptr) {
        Play(clip->name);
    }
}

void Animation::WritePose() {
    pose_.Begin();
    for (const auto& s : states_) {
        if (s->enabled_) {
            pose_.Add(transform(), *s->clip(), s->clipTime(), s->weight);
        }
    }
    pose_.EndLayer(1.0f);
    pose_.Apply();
}

void Animation::Sample() {
    EnsureStates();
    posePending_ = false;
    WritePose();
}

void Animation::WriteDeferredPose() {
    if (posePending_) {
        posePending_ = false;
        WritePose();
    }
}

// Times and enabled flags stay, so a clip restarted by OnEnable goes on from where it was. The
// renderers are unlinked so that none keeps a pointer to this player.
void Animation::OnDisable() {
    WriteDeferredPose();  // a disabled player leaves the pose where it was
    if (rendererLinked_) {
        LinkRenderers(false);
    }
    deferKnown_ = false;
}

// Deferral needs BasedOnRenderers, no children, no components besides renderers, at least one
// renderer, and clips that only rotate the object itself.
bool Animation::CanDefer() {
    if (cullingType != CullingType::BasedOnRenderers || transform()->childCount() != 0) {
        if (rendererLinked_) {
            LinkRenderers(false);
        }
        return false;
    }
    const auto& components = gameObject()->components();
    const Component* last = components.back().get();
    // The last answer, held in rendererLinked_, is reused while the component count and last
    // component match, which spares the casts and the curve scan each frame.
    if (deferKnown_ && deferComponents_ == components.size() && deferLast_ == last) {
        return rendererLinked_;
    }
    deferKnown_ = true;
    deferComponents_ = components.size();
    deferLast_ = last;
    bool can = true;
    bool anyRenderer = false;
    for (const auto& component : gameObject()->components()) {
        if (!can) {
            break;
        }
        if (component.get() == this) {
            continue;
        }
        const bool renderer = dynamic_cast<Renderer*>(component.get()) != nullptr;
        anyRenderer = anyRenderer || renderer;
        can = renderer;
    }
    can = can && anyRenderer;
    // Disabled states are checked too, so switching clips needs no new answer.
    for (const auto& state : states_) {
        for (const AnimationClip::Curve& curve : state->clip()->curves) {
            // only turns of the object itself keep its renderers' spheres about its pivot
            can = can && curve.path.empty() &&
                  (curve.channel == AnimationClip::Channel::RotationX ||
                   curve.channel == AnimationClip::Channel::RotationY ||
                   curve.channel == AnimationClip::Channel::RotationZ);
        }
    }
    LinkRenderers(can);
    return can;
}

void Animation::LinkRenderers(bool linked) {
    rendererLinked_ = linked;
    for (const auto& component : gameObject()->components()) {
        if (auto* renderer = dynamic_cast<Renderer*>(component.get())) {
            renderer->SetDeferredPose(linked ? this : nullptr);
        }
    }
}

void Animation::LateUpdate() {
    if (!isPlaying()) {
        return;
    }
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    scratch_.clear();
    std::vector<AnimationState*> ended;
    for (auto& s : states_) {
        if (!s->enabled_) {
            continue;
        }
        const double from = s->time;
        s->time += dt * s->speed;
        const float len = s->length();
        if (s->wrapMode == AnimationClip::WrapMode::Once &&
            (s->speed >= 0.0f ? s->time >= len : s->time <= 0.0f)) {
            // With a length of 2, a time of 1.95 and a step of 0.1, the time is held at 2 instead
            // of 2.05, so the final pose is exact and no event is sought beyond the end.
            s->time = std::clamp(s->time, 0.0f, len);
            ended.push_back(s.get());
        }
        s->clip()->EventsBetween(from, s->time, s->wrapMode, scratch_);
        if (s->fadeRate_ > 0.0f) {
            const float step = s->fadeRate_ * dt;
            // min and max land exactly on the target, which makes the equality test below
            // reliable: 0.95 plus a step of 0.1 gives 1.
            s->weight = s->weight < s->fadeTarget_ ? std::min(s->weight + step, s->fadeTarget_)
                                                   : std::max(s->weight - step, s->fadeTarget_);
            if (s->weight == s->fadeTarget_) {
                s->fadeRate_ = 0.0f;
                if (s->stopWhenFaded_) {
                    s->enabled_ = false;
                    s->time = 0.0f;
                    s->weight = 1.0f;
                }
            }
        }
    }
    // a clip played once shows its last pose, then stops and rewinds; event handlers
    // see this frame's pose
    if (ended.empty() && scratch_.empty() && CanDefer()) {
        // Only the flag is stored. Ended clips rule this out, since they are rewound just below
        // and the pose would be computed from time 0.
        posePending_ = true;
    } else {
        posePending_ = false;
        WritePose();
    }
    // Done before the events fire, so a handler that plays the same clip again is not undone.
    for (AnimationState* s : ended) {
        s->enabled_ = false;
        s->time = 0.0f;
    }
    // handlers may play, stop or destroy anything; the list is this frame's copy
    const std::vector<const AnimationClip::Event*> events = scratch_;
    const std::uint64_t id = gameObject()->id();
    for (const AnimationClip::Event* e : events) {
        // The id is tested first because a handler may have destroyed the object and this player
        // with it; gameObject() may be called only while it lives.
        if (!GameObject::IsAlive(id) || gameObject()->isDestroyed()) {
            return;
        }
        FireEvent(*e);
    }
}

void Animation::FireEvent(const AnimationClip::Event& event) {
    GameObject* go = gameObject();
    const std::uint64_t id = go->id();
    bool received = false;
    // Indexed, with the size read anew each round, because a handler may add or remove components.
    for (size_t i = 0; GameObject::IsAlive(id) && i < go->components().size(); ++i) {
        // SendMessage stands on the left so that a component is still called after an earlier one
        // has received the event.
        received = go->components()[i]->SendMessage(event.function) || received;
    }
    // The insert succeeds once per function name, so a looping clip does not repeat the warning.
    if (!received && warned_.insert(event.function).second) {
        Debug::LogWarning("Animation on " + transform()->path() + ": event '" + event.function +
                          "' has no receiver (register it with .Method)");
    }
}

}  // namespace engine
