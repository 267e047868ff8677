#pragma once
// Drives clips from parameters through an AnimatorController: float, int and bool
// parameters and triggers set by name (or by StringToHash of the name), states
// with transitions and cross-fades, 1D blends between clips (a lean from −1 to 1),
// layers blended over each other.
//
// The controller can be swapped at run time (SetController, or by assigning
// runtimeAnimatorController): every layer restarts in its default state, and the
// parameters the new controller also declares keep their values. The pose is
// written in this component's LateUpdate, after every Update of the frame; a
// disabled Animator leaves the pose where it was. Events in the clips call methods
// by name on the components of this object.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
    VONDREL_CLASS(Animator)

public:
    AnimatorController* runtimeAnimatorController = nullptr;
    /// Multiplies the speed of every state.
    float speed = 1.0f;
    bool unscaledTime = false;

    /// The id a parameter name goes by in the calls below.
    static int StringToHash(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) { return GetFloat(StringToHash(name)); }
    float GetFloat(int id);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) { return GetInteger(StringToHash(name)); }
    int GetInteger(int id);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) { return GetBool(StringToHash(name)); }
    bool GetBool(int id);
    /// Stays set until a transition uses it.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    void SetController(AnimatorController* controller);
    /// The state a layer is in ("" without a controller); during a cross-fade, the one
    /// being left.
    std::string GetCurrentStateName(int layer = 0);
    /// Seconds in the current state over its length: 1 at the end of the first pass.
    float GetCurrentStateNormalizedTime(int layer = 0);
    bool IsInTransition(int layer = 0);

    /// Advances dt seconds and writes the pose (LateUpdate does this with the frame's delta).
    void Evaluate(float dt);
    void LateUpdate() override;

private:
    using Type = AnimatorController::ParameterType;
    using State = AnimatorController::State;
    struct Param {
        int id;
        std::string name;
        Type type;
        float value;
    };
    struct LayerRun {
        int state = -1;
        double time = 0.0;  // seconds in the state, scaled by its speed
        int next = -1;      // the state being faded to, or −1
        double nextTime = 0.0;
        float fade = 0.0f;
        float fadeDuration = 0.0f;
    };

    void EnsureBound();
    Param* Find(int id, Type type, const char* call);
    float StateSpeed(const State& state);
    float StateLength(const State& state);
    void BlendWeights(const State& state, std::vector<float>& weights);
    double NormalizedTime(const State& state, double time);
    bool TryTransition(size_t layer);
    void AddState(const State& state, double time, float weight);
    void CollectEvents(const State& state, double from, double to);
    void FireEvents();

    const AnimatorController* bound_ = nullptr;
    std::vector<Param> params_;
    std::vector<LayerRun> layers_;
    AnimationPose pose_;
    std::vector<float> weights_;
    std::vector<const AnimationClip::Event*> events_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
