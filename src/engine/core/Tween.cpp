/*
 * Drives timed changes of values from a list held by the world. Each entry is shared between that
 * list and its Tween handle. Tick uses up the delay, calls begin once to capture the start and get
 * the apply function, then passes apply the eased fraction every frame. Finish applies the end
 * value and runs the completion action. Killing only sets a flag, and Tick removes flagged entries
 * after its pass, so indexes hold while callbacks start or kill tweens.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

struct TweenData {
    // 0 means no owner, and Tick then skips the check that the owner is alive.
    std::uint64_t ownerId = 0;
    // Only an address for Kill to compare; the functions below carry their own pointers.
    const void* target = nullptr;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;  // time since the delay ended, within the current loop
    Ease ease = Ease::OutQuad;
    // A negative count repeats without end.
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    bool started = false;
    bool killed = false;
    Tweens::Begin begin;
    Tween::Apply apply;
    Tween::Action onComplete;
};

namespace {

std::vector<std::shared_ptr<TweenData>>& All() {
    return World::Get().tweens();
}

float Fraction(const TweenData& d) {
    // A duration of 0 counts as complete, which also avoids dividing by 0.
    float t = d.duration <= 0.0f ? 1.0f : std::min(1.0f, d.elapsed / d.duration);
    // Loops count from 0, so the odd ones run back. The turn comes before the easing: a quarter
    // into loop 1 evaluates the curve at 0.75, retracing the way out.
    if (d.loopType == LoopType::Yoyo && (d.loopsDone % 2) == 1) {
        t = 1.0f - t;
    }
    return Evaluate(d.ease, t);
}

void Finish(TweenData& d) {
    // A tween completed during its delay has no apply function yet, so begin runs here to let the
    // end value be set.
    if (!d.started && d.begin) {
        d.apply = d.begin();
        d.started = true;
    }
    if (d.apply) {
        // the end of the last loop: a yoyo with an even count ends back at the start
        const bool atStart = d.loopType == LoopType::Yoyo && d.loops > 0 && d.loops % 2 == 0;
        d.apply(Evaluate(d.ease, atStart ? 0.0f : 1.0f));
    }
    // Set before the action runs, so an action that kills its own tween does not finish it a
    // second time.
    d.killed = true;
    if (d.onComplete) {
        // Moved to a local so that the running action stays alive even if it gives the tween a new
        // one.
        auto action = std::move(d.onComplete);
        action();
    }
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (data_)
        data_->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (data_) {
        data_->loops = loops == 0 ? 1 : loops;
        data_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (data_)
        data_->realtime = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (data_)
        data_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::OnComplete(Action action) {
    if (data_)
        data_->onComplete = std::move(action);
    return *this;
}
void Tween::Kill(bool complete) {
    if (!data_ || data_->killed) {
        return;
    }
    if (complete) {
        Finish(*data_);
    }
    data_->killed = true;
}
bool Tween::IsActive() const {
    return data_ && !data_->killed;
}

Tween Tweens::Custom(GameObject* owner, const void* target, float duration, Begin begin) {
    // a tween's state and its count live in one pooled block: starting one allocates nothing
    auto d = std::allocate_shared<TweenData>(BlockPoolAllocator<TweenData>{});
    // Nothing is applied here, even for a duration of 0: begin waits for a Tick or a completing
    // Kill. The list shares the state, so dropping the returned handle does not stop the tween.
    d->ownerId = owner != nullptr ? owner->id() : 0;
    d->target = target;
    d->duration = std::max(0.0f, duration);
    d->begin = std::move(begin);
    All().push_back(d);
    return Tween(d);
}

Tween Tweens::Move(Transform* t, const glm::vec3& to, float duration) {
    return Custom(t->gameObject(), t, duration, [t, to]() -> Tween::Apply {
        // Read when begin runs, so after a delay the move starts from where the transform is then.
        const glm::vec3 from = t->position();
        return [t, from, to](float k) { t->SetPosition(glm::mix(from, to, k)); };
    });
}

Tween Tweens::LocalMove(Transform* t, const glm::vec3& to, float duration) {
    return Custom(t->gameObject(), t, duration, [t, to]() -> Tween::Apply {
        const glm::vec3 from = t->localPosition;
        return [t, from, to](float k) { t->localPosition = glm::mix(from, to, k); };
    });
}

namespace {

Tween RotateTween(Transform* t, const glm::vec3& euler, float duration, RotateMode mode,
                  bool local) {
    return Tweens::Custom(t->gameObject(), t, duration, [t, euler, mode, local]() -> Tween::Apply {
        auto set = [t, local](const glm::quat& q) {
            if (local) {
                t->localRotation = q;
            } else {
                t->SetRotation(q);
            }
        };
        if (mode == RotateMode::FastBeyond360) {
            // Mixing angles keeps full turns: 0 to 720 spins twice. The start is read back within
            // 0 to 360, so −30 comes as 330 and a target of 30 sweeps 300° backwards.
            const glm::vec3 from = local ? t->localEulerAngles() : t->eulerAngles();
            return [set, from, euler](float k) {
                set(Transform::EulerToQuat(glm::mix(from, euler, k)));
            };
        }
        const glm::quat from = local ? t->localRotation : t->rotation();
        const glm::quat to = Transform::EulerToQuat(euler);
        // slerp takes the shorter arc, so a target of 720 is the same as 0 and whole turns are
        // lost.
        return [set, from, to](float k) { set(glm::slerp(from, to, k)); };
    });
}

}  // namespace

Tween Tweens::Rotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform* t, const glm::vec3& euler, float duration, RotateMode mode) {
    return RotateTween(t, euler, duration, mode, true);
}

Tween Tweens::Scale(Transform* t, const glm::vec3& to, float duration) {
    return Custom(t->gameObject(), t, duration, [t, to]() -> Tween::Apply {
        const glm::vec3 from = t->localScale;
        return [t, from, to](float k) { t->localScale = glm::mix(from, to, k); };
    });
}

Tween Tweens::Float(GameObject* owner, const void* target, float from, float to, float duration,
                    InlineFunction<void(float), 32> set) {
    // The start is fixed by the caller here, not read from the target when the tween begins.
    return Custom(owner, target, duration, [from, to, set]() -> Tween::Apply {
        return [from, to, set](float k) { set(from + (to - from) * k); };
    });
}

int Tweens::Kill(const void* target, bool complete) {
    int killed = 0;
    // by index over the tweens there were: a completion action may start (append) or kill
    // others, and only Tick removes any
    const size_t count = All().size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: an action that starts a tween may make the vector reallocate.
        const std::shared_ptr<TweenData> d = All()[i];
        if (!d->killed && d->target == target) {
            if (complete) {
                Finish(*d);
            }
            d->killed = true;
            ++killed;
        }
    }
    return killed;
}

void Tweens::Tick(float gameDelta, float realDelta) {
    auto& all = All();
    const size_t count = all.size();  // tweens made during this pass start next frame
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenData> d = all[i];
        if (d->killed) {
            continue;
        }
        if (d->ownerId != 0 && !GameObject::IsAlive(d->ownerId)) {
            d->killed = true;  // the tween dies with its target
            continue;
        }
        float dt = d->realtime ? realDelta : gameDelta;
        if (d->delay > 0.0f) {
            // Time left over from the delay goes to the tween: a delay of 0.3 and a step of 0.5
            // leave 0.2 for this frame.
            const float used = std::min(d->delay, dt);
            d->delay -= used;
            dt -= used;
            if (d->delay > 0.0f) {
                continue;
            }
        }
        if (!d->started) {
            d->apply = d->begin ? d->begin() : nullptr;
            d->started = true;
        }
        d->elapsed += dt;
        // One long step can cross several loops: duration 1, five loops and 2.5 elapsed leave two
        // loops done and 0.5 in the third.
        while (d->elapsed >= d->duration && !d->killed) {
            if (d->loops > 0 && d->loopsDone + 1 >= d->loops) {
                Finish(*d);
                break;
            }
            ++d->loopsDone;
            d->elapsed = d->duration > 0.0f ? d->elapsed - d->duration : 0.0f;
            // With no duration the loop condition would stay true forever, so an endless tween
            // does one loop per Tick.
            if (d->duration <= 0.0f) {
                break;
            }
        }
        // Finish has already applied the end value and set killed, so a finished tween is not
        // applied again.
        if (!d->killed && d->apply) {
            d->apply(Fraction(*d));
        }
    }
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& d) { return d->killed; }),
              all.end());
}

void Tweens::Clear() {
    // Drops the entries without applying end values or running completion actions.
    All().clear();
}
size_t Tweens::count() {
    return All().size();
}

}  // namespace engine
