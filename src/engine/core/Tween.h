#pragma once
// Tweens: a value moved from where it stands to a target over a duration with
// an easing curve. A tween belongs to an owner object and dies with it; it runs
// in game time unless SetUpdate(true) makes it count real time (panels animate
// while the game is paused).
//
//   Tweens::Scale(panel->transform(), glm::vec3(1), 0.25f).SetEase(Ease::OutBack).SetUpdate(true);

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/InlineFunction.h"

namespace engine {

class GameObject;
class Transform;

enum class LoopType { Restart, Yoyo };
enum class RotateMode { Fast, FastBeyond360 };

struct TweenData;

/// A handle to a running tween; setters return the handle for chaining.
class Tween {
public:
    /// Receives the eased fraction and sets the target (it holds the start value).
    using Apply = InlineFunction<void(float), 48>;
    /// Runs when the tween ends.
    using Action = InlineFunction<void(), 32>;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenData> data) : data_(std::move(data)) {}

    Tween& SetEase(Ease ease);
    /// loops: total plays, −1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// true: count real time, ignoring the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(Action action);
    /// Stops the tween; with complete the target jumps to the end and the action runs.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::shared_ptr<TweenData> data_;
};

class Tweens {
public:
    /// begin runs when the tween starts (after its delay) and returns the applier,
    /// which receives the eased fraction; it captures the start value.
    using Begin = InlineFunction<Tween::Apply(), 48>;
    static Tween Custom(GameObject* owner, const void* target, float duration, Begin begin);

    static Tween Move(Transform* t, const glm::vec3& to, float duration);
    static Tween LocalMove(Transform* t, const glm::vec3& to, float duration);
    static Tween Rotate(Transform* t, const glm::vec3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, const glm::vec3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Scale(Transform* t, const glm::vec3& to, float duration);
    static Tween Float(GameObject* owner, const void* target, float from, float to, float duration,
                       InlineFunction<void(float), 32> set);

    /// Kills every tween of a target (a Transform, a widget, any key given to Custom).
    static int Kill(const void* target, bool complete = false);
    /// Main loop only: advances every tween by this frame's time.
    static void Tick(float gameDelta, float realDelta);
    static void Clear();
    static size_t count();
};

}  // namespace engine
