#pragma once
// Plays clips: one main clip (Play/Stop/Pause) and any number of overlapping
// one-shots. Playback state lives in the AudioSystem, so the same source
// behaves the same on a real device and on the silent null device.
// A pitch of 0 holds the sound silently at its position; a pitch above 0 goes
// on from there (music pauses this way).

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
    VONDREL_CLASS(AudioSource)
    enum class Rolloff { Logarithmic, Linear };

    AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    /// 0 = fully 2D, 1 = fully 3D.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    Rolloff rolloffMode = Rolloff::Logarithmic;
    float dopplerLevel = 1.0f;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;

    ~AudioSource() override;
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    /// The main clip or a one-shot is sounding (also while held at pitch 0).
    bool isPlaying() const;
    /// Seconds into the main clip.
    float time() const;
    void SetTime(float seconds);

    /// The gain the device uses for a voice of this source right now.
    float EffectiveGain(float volumeScale) const;

    void Awake() override;
    void OnDisable() override;
};

}  // namespace engine
