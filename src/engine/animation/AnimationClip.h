#pragma once
// A clip of keyframed curves on an object and its children, with events at
// times. Loaded from assets/<path>.anim (JSON; docs/architecture.md, "Animation"):
//
//   {"wrapMode": "Loop", "length": 2,
//    "curves": [{"path": "", "property": "rotation.y", "keys": [[0, 0], [2, 360]]},
//               {"path": "Lid", "property": "position", "keys": [[0, [0, 1, 0]], [1, [0, 2, 0]]]},
//               {"path": "Glow", "property": "material._TronPower",
//                "interpolation": "hermite", "keys": [[0, 0], [1, 2, 0, 0]]}],
//    "events": [{"time": 0.5, "function": "PlayDustEffect"}]}
//
// Paths are relative to the animated object ("" is the object itself). Transform
// properties are local position, rotation (Euler degrees) and scale; anything else
// ("material._TronPower") goes to whoever registered its prefix with
// AnimatedProperties. The clip only describes; Animation and Animator play it.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Resources.h"

namespace engine {

class AnimationClip : public Asset {
public:
    enum class WrapMode {
        Once,          ///< plays to the end, holds the last pose and stops
        Loop,          ///< starts over at the end
        PingPong,      ///< plays forward, then backward, and so on
        ClampForever,  ///< plays to the end and keeps playing the last pose
    };
    enum class Channel {
        PositionX,
        PositionY,
        PositionZ,
        RotationX,
        RotationY,
        RotationZ,
        ScaleX,
        ScaleY,
        ScaleZ,
        Property,  ///< a named float handled by AnimatedProperties
    };
    struct Curve {
        std::string path;
        Channel channel;
        /// The property as written ("position.x", "material._TronPower").
        std::string property;
        AnimationCurve curve;
    };
    struct Event {
        float time;
        /// A method registered on a component of the animated object.
        std::string function;
    };

    std::string name;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Curve> curves;
    /// In time order.
    std::vector<Event> events;

    /// Reads a clip document; throws AssetError naming `where` and the bad entry.
    static std::unique_ptr<AnimationClip> Parse(const nlohmann::json& document,
                                                std::string_view where);

    /// The time within the clip that play time `time` shows in this wrap mode.
    float WrapTime(double time, WrapMode mode) const;
    /// Loop and PingPong run on past the end; Once and ClampForever stop there.
    static bool Repeats(WrapMode mode) {
        return mode == WrapMode::Loop || mode == WrapMode::PingPong;
    }
    /// The events the play head meets going from play time `from` to `to` (either way),
    /// in the order it meets them, across as many repeats as it makes. Consecutive passes
    /// meet every event once: a pass covers [from, to) (backward (to, from]), and an event
    /// at the very end of a clip that does not repeat counts when the head arrives there.
    void EventsBetween(double from, double to, WrapMode mode, std::vector<const Event*>& out) const;
};

}  // namespace engine
