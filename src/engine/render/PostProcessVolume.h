#pragma once
// The screen effect settings: a colour grading stage the game drives at run
// time. Global: it applies to every camera that has an enabled PostProcessLayer.
//
//   {"class": "PostProcessVolume", "colorGrading": {"saturation": -100, "brightness": -45}}

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/ColorGrading.h"

namespace engine {

class PostProcessVolume : public Component {
    VONDREL_CLASS(PostProcessVolume)
public:
    ~PostProcessVolume() override;

    ColorGrading colorGrading;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
