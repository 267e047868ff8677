/*
 * Keeps a glow's state in its fields, has TronGlow::Step advance it each frame and writes the
 * resulting power into the material. Start chooses between cycling and dark, and the setters
 * replace that choice later. While _isOn is false Update writes nothing, so a setter that switches
 * off at once has to write the glow itself.
 */
#include "ride/effects/TronEffectController.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "ride/effects/TronGlow.h"

VONDREL_REGISTER(TronEffectController) {
    cls.Field("_isOn", &TronEffectController::_isOn)
        .Field("_isCycle", &TronEffectController::_isCycle)
        .Field("_isIncrease", &TronEffectController::_isIncrease)
        .Field("_tronPower", &TronEffectController::_tronPower)
        .Field("_guideTronPower", &TronEffectController::_guideTronPower)
        .Field("_delta", &TronEffectController::_delta)
        .Field("_minValue", &TronEffectController::_minValue)
        .Field("_maxValue", &TronEffectController::_maxValue)
        .Field("targetRenderer", &TronEffectController::targetRenderer);
}

namespace {

TronGlow::State StateOf(const TronEffectController& c) {
    // Filled by position, so the order must match the members of TronGlow::State. A member added
    // there also needs a line in Apply, or its change is lost after each step.
    return {c._isOn, c._isCycle, c._isIncrease, c._tronPower, c._guideTronPower};
}

void Apply(TronEffectController& c, const TronGlow::State& s) {
    c._isOn = s.isOn;
    c._isCycle = s.isCycle;
    c._isIncrease = s.isIncrease;
    c._tronPower = s.tronPower;
    c._guideTronPower = s.guideTronPower;
}

}  // namespace

void TronEffectController::Start() {
    // Resolved before the branch below, because switching off already writes to the material.
    if (targetRenderer == nullptr) {
        targetRenderer = GetComponent<engine::Renderer>();
    }
    if (_delta > 0.0f) {
        _isOn = true;
        _isCycle = true;
        _isIncrease = true;
    } else {
        SetOffTronEffect(true);
    }
}

void TronEffectController::Update() {
    if (!_isOn) {
        return;
    }
    Apply(*this, TronGlow::Step(StateOf(*this), {_delta, _minValue, _maxValue},
                                engine::Time::deltaTime()));
    WriteGlow();
}

void TronEffectController::SetOnTronEffectCycle(float delta, float minValue, float maxValue) {
    _delta = delta;
    _minValue = minValue;
    _maxValue = maxValue;
    // Both powers are left alone, so a cycle begun on a lit material climbs from its present glow.
    _isOn = true;
    _isCycle = true;
    _isIncrease = true;
}

void TronEffectController::SetOnTronEffect(float tronPower) {
    _isOn = false;
    _tronPower = tronPower;
    // The guide is set along with the glow so that a later fade or cycle starts from this value.
    _guideTronPower = tronPower;
    WriteGlow();
}

void TronEffectController::SetOffTronEffect(bool isAbsolutly) {
    const TronGlow::State s = StateOf(*this);
    Apply(*this, isAbsolutly ? TronGlow::SwitchOff(s) : TronGlow::FadeOut(s));
    // A fade only changes flags here; Update writes the falling glow over the next frames.
    if (isAbsolutly) {
        WriteGlow();
    }
}

void TronEffectController::WriteGlow() {
    if (targetRenderer == nullptr) {
        return;
    }
    if (engine::Material* material = targetRenderer->sharedMaterial()) {
        material->SetFloat("_TronPower", _tronPower);
    }
}
