#pragma once
// Plays clips on its object and the object's children: named states with a time
// and a speed, once or looping (the clip's wrap mode, or the state's), with
// cross-fades, and events that call a method by name on the components of this
// object (methods registered with .Method in VONDREL_REGISTER).
//
// States advance by the game delta (the real one with unscaledTime) and the pose
// is written in this component's LateUpdate, so it follows every Update of the
// frame; events fire right after the pose is written, once per pass over their
// time, also when one frame skips past several of them.
//
// With cullingType BasedOnRenderers, a pose that only turns this object (rotation
// curves on the object itself, which has renderers and no children) is written when
// a camera may see it, or before anything else of this component is asked for: for
// objects whose transform nothing but their renderers reads (a pickup's spinning model).

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {

class Animation : public Component, public DeferredPose {
    VONDREL_CLASS(Animation)

public:
    /// AlwaysAnimate writes the pose every frame; BasedOnRenderers when it may be seen.
    enum class CullingType { AlwaysAnimate, BasedOnRenderers };

    /// The default clip (Play() without a name).
    AnimationClip* clip = nullptr;
    /// Every clip this component can play, reached by the clips' names.
    std::vector<AnimationClip*> clips;
    /// Play the default clip whenever the object becomes active.
    bool playAutomatically = true;
    bool unscaledTime = false;
    CullingType cullingType = CullingType::AlwaysAnimate;

    /// Plays the default clip, or the named state, alone: every other state stops.
    /// A state already playing goes on where it is; a stopped one starts at its time.
    bool Play();
    bool Play(std::string_view name);
    /// Fades the named state in and every other out over fadeLength seconds.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    /// Stops and rewinds every state, or the named one; the pose stays as it is.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    /// nullptr when no clip has that name.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    /// Adds a clip under a name (replacing a state of that name).
    void AddClip(AnimationClip* clip, std::string name);
    int GetClipCount();
    /// Writes the pose of the playing states now, without advancing them.
    void Sample();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void WriteDeferredPose() override;

private:
    /// Whether the pose may wait for a camera, and the renderers told so.
    bool CanDefer();
    void LinkRenderers(bool linked);
    void EnsureStates();
    void WritePose();
    void FireEvent(const AnimationClip::Event& event);

    std::vector<std::unique_ptr<AnimationState>> states_;
    bool statesBuilt_ = false;
    bool posePending_ = false;
    bool rendererLinked_ = false;
    /// What CanDefer last looked at: the number of components and the last of them.
    bool deferKnown_ = false;
    std::size_t deferComponents_ = 0;
    const Component* deferLast_ = nullptr;
    AnimationPose pose_;
    std::vector<const AnimationClip::Event*> scratch_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
