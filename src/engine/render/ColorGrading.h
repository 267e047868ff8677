#pragma once
// Colour grading settings of a post-processing volume: saturation and
// brightness, each −100..100 (0 leaves the picture as it is; saturation −100
// is grey, brightness −100 is black, +100 twice as bright).

#include "engine/core/FieldCodec.h"

namespace engine {

struct ColorGrading {
    bool enabled = true;
    float saturation = 0.0f;
    float brightness = 0.0f;

    /// Saturation as a factor: 0 grey, 1 unchanged, 2 doubled.
    float SaturationFactor() const;
    /// Brightness as a factor: 0 black, 1 unchanged, 2 doubled.
    float BrightnessFactor() const;
    /// True when it would change nothing.
    bool isNeutral() const;

    static void ReflectStruct(StructBuilder<ColorGrading>& s) {
        s.Field("enabled", &ColorGrading::enabled);
        s.Field("saturation", &ColorGrading::saturation);
        s.Field("brightness", &ColorGrading::brightness);
    }
};

}  // namespace engine
