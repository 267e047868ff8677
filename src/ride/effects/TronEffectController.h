#pragma once
// On anything that glows: drives the float "_TronPower" of its renderer's
// shared material up and down. Because the material is shared, every object
// drawn with it glows in step. With a _delta above 0 it cycles between
// _minValue and _maxValue from the start; with 0 it is dark.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class Renderer;
}

class TronEffectController : public engine::Component {
    VONDREL_CLASS(TronEffectController)

    /// Cycles between minValue and maxValue at delta per second, starting upward.
    void SetOnTronEffectCycle(float delta, float minValue, float maxValue);
    /// Stops the animation and sets the glow to tronPower at once.
    void SetOnTronEffect(float tronPower);
    /// Fades the glow out to _minValue and stops; with isAbsolutly the glow is 0 at once.
    void SetOffTronEffect(bool isAbsolutly);

    // --- computed ---
    bool _isOn = false;
    bool _isCycle = false;
    bool _isIncrease = false;
    float _tronPower = 0.0f;
    float _guideTronPower = 0.0f;
    // --- scene settings ---
    /// Guide change per second.
    float _delta = 0.0f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    /// Optional: the renderer whose shared material glows; the one on this object if unset.
    engine::Renderer* targetRenderer = nullptr;

    void Start() override;
    void Update() override;

private:
    void WriteGlow();
};
