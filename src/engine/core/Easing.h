#pragma once
// The standard Penner easing curves: f(0) = 0, f(1) = 1.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eases t in [0, 1].
float Evaluate(Ease ease, float t);
/// "linear", "easeInQuad", "easeOutBack", … (also "InQuad", "OutBack").
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
