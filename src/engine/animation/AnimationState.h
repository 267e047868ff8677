#pragma once
// One clip inside an Animation: where it is, how fast it goes, how much it
// counts. Reached by name: animation.GetState("CoinAnimation")->time = 0.4f.

#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, const AnimationClip* clip)
        : wrapMode(clip->wrapMode), name_(std::move(name)), clip_(clip) {}

    /// Seconds of play since the start; may run past the length (the wrap mode decides
    /// what shows). Setting it jumps there without passing events on the way.
    float time = 0.0f;
    /// 1 is normal speed; negative plays backward.
    float speed = 1.0f;
    /// How much it counts when several states play at once.
    float weight = 1.0f;
    AnimationClip::WrapMode wrapMode;

    const std::string& name() const { return name_; }
    const AnimationClip* clip() const { return clip_; }
    bool enabled() const { return enabled_; }
    float length() const { return clip_->length; }
    /// time / length: 1 at the end of the first pass.
    float normalizedTime() const { return clip_->length > 0.0f ? time / clip_->length : 0.0f; }
    void SetNormalizedTime(float t) { time = t * clip_->length; }
    /// The time within the clip that shows now.
    float clipTime() const { return clip_->WrapTime(time, wrapMode); }

private:
    friend class Animation;
    std::string name_;
    const AnimationClip* clip_;
    bool enabled_ = false;
    // a cross-fade moves weight toward fadeTarget_ at fadeRate_ per second
    float fadeTarget_ = 1.0f;
    float fadeRate_ = 0.0f;
    bool stopWhenFaded_ = false;
};

}  // namespace engine
