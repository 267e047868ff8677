#pragma once
// A state machine of clips driven by parameters, for Animator. Loaded from
// assets/<path>.controller (JSON; docs/architecture.md, "Animation"):
//
//   {"parameters": [{"name": "Speed", "type": "float", "default": 1},
//                   {"name": "MovementX", "type": "float"},
//                   {"name": "IsHitRotation", "type": "trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Ride",
//      "states": [
//        {"name": "Ride", "speedParameter": "Speed",
//         "blend": {"parameter": "MovementX",
//                   "motions": [{"clip": "Animations/Bike/LeanLeft", "threshold": -1},
//                               {"clip": "Animations/Bike/Upright", "threshold": 0},
//                               {"clip": "Animations/Bike/LeanRight", "threshold": 1}]}},
//        {"name": "Spin", "clip": "Animations/Bike/Spin"}],
//      "transitions": [
//        {"from": "Any", "to": "Spin", "conditions": [{"parameter": "IsHitRotation"}],
//         "duration": 0.05},
//        {"from": "Spin", "to": "Ride", "exitTime": 1, "duration": 0.1}]}]}
//
// Conditions: a trigger or bool alone means "is set"; {"is": false} tests a bool for
// false; floats and ints compare with "greater", "less", "equals" or "notEqual".

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class AnimationClip;

class AnimatorController : public Asset {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type;
        float defaultValue = 0.0f;
    };
    struct BlendMotion {
        const AnimationClip* clip;
        float threshold;
    };
    struct State {
        std::string name;
        /// A single clip, or (when blendParameter is set) a 1D blend of motions by threshold.
        const AnimationClip* clip = nullptr;
        std::string blendParameter;
        std::vector<BlendMotion> motions;  // sorted by threshold
        float speed = 1.0f;
        /// A float parameter the speed is multiplied by, or "".
        std::string speedParameter;
    };
    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        std::string parameter;
        Mode mode;
        float threshold = 0.0f;
    };
    struct Transition {
        /// The state it leaves, or −1 for any state.
        int from = -1;
        int to = 0;
        std::vector<Condition> conditions;
        /// With an exit time the transition waits until the state's normalized time reaches it.
        bool hasExitTime = false;
        float exitTime = 1.0f;
        /// Seconds of cross-fade.
        float duration = 0.0f;
        /// Whether an any-state transition may restart the state it would go to.
        bool canTransitionToSelf = false;
    };
    struct Layer {
        std::string name;
        float weight = 1.0f;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    /// Reads a controller document, loading its clips; throws AssetError.
    static std::unique_ptr<AnimatorController> Parse(const nlohmann::json& document,
                                                     std::string_view where);
    const Parameter* FindParameter(std::string_view name) const;
};

}  // namespace engine
