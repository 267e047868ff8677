#pragma once
// A glowing material's strength as a plain function of its state: a guide
// value climbs and falls between a minimum and a maximum at a rate per second
// (cycling, or stopping at the minimum) and the glow eases after it.
// TronEffectController calls it once a frame with the game-time delta.

namespace TronGlow {

/// Per second: how fast the glow eases toward the guide value.
inline constexpr float followRate = 3.0f;

struct Settings {
    /// Guide change per second.
    float delta = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
};

struct State {
    bool isOn = false;
    bool isCycle = false;
    bool isIncrease = false;
    /// The glow written into the material.
    float tronPower = 0.0f;
    float guideTronPower = 0.0f;
};

/// One frame of a glow that is on. Past the maximum it turns to falling, below the
/// minimum it turns to rising when cycling or switches off; a turning frame changes
/// neither power. Otherwise the guide moves by delta × dt and the glow follows it by
/// lerp(glow, guide, 3 × dt).
State Step(State state, const Settings& settings, float dt);

/// Fading out: on, not cycling, falling; the effect stops at the minimum.
State FadeOut(State state);
/// Off at once: both powers 0, and nothing moves any more.
State SwitchOff(State state);

}  // namespace TronGlow
