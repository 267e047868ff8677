/*
 * Clamps saturation and brightness to -100..100 and maps them linearly to factors from 0 to 2, so
 * -50 gives 0.5.
 */
#include "engine/render/ColorGrading.h"

#include <algorithm>

namespace engine {

float ColorGrading::SaturationFactor() const {
    return 1.0f + std::clamp(saturation, -100.0f, 100.0f) / 100.0f;
}

float ColorGrading::BrightnessFactor() const {
    return 1.0f + std::clamp(brightness, -100.0f, 100.0f) / 100.0f;
}

bool ColorGrading::isNeutral() const {
    return !enabled || (SaturationFactor() == 1.0f && BrightnessFactor() == 1.0f);
}

}  // namespace engine
