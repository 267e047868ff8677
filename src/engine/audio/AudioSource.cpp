/*
 * Gives game objects their sound controls and passes each request to the AudioSystem, with the
 * source itself as the key to its voices. The system reads pitch and the listener flags back from
 * the source, and asks EffectiveGain for the loudness, on its updates, so changes to those fields
 * reach voices that are already sounding.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

VONDREL_REGISTER(AudioSource) {
    cls.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("dopplerLevel", &AudioSource::dopplerLevel)
        .Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

// Voices hold a plain pointer to their source and Update follows it, so they must be gone before
// the source is.
AudioSource::~AudioSource() {
    AudioSystem::Get().StopAll(*this);
}

void AudioSource::Awake() {
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

// Calling this again restarts the clip from the beginning, because the system stops the old main
// voice first.
void AudioSource::Play() {
    if (clip != nullptr) {
        AudioSystem::Get().Play(*this, false, clip, 1.0f);
    }
}

void AudioSource::Stop() {
    AudioSystem::Get().StopAll(*this);
}
void AudioSource::Pause() {
    AudioSystem::Get().SetMainPaused(*this, true);
}
void AudioSource::UnPause() {
    AudioSystem::Get().SetMainPaused(*this, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (oneShot != nullptr) {
        AudioSystem::Get().Play(*this, true, oneShot, volumeScale);
    }
}

bool AudioSource::isPlaying() const {
    return AudioSystem::Get().IsPlaying(*this);
}
float AudioSource::time() const {
    return AudioSystem::Get().MainTime(*this);
}
void AudioSource::SetTime(float seconds) {
    AudioSystem::Get().SetMainTime(*this, seconds);
}

float AudioSource::EffectiveGain(float volumeScale) const {
    if (mute) {
        return 0.0f;
    }
    float gain = volume * volumeScale;
    if (!ignoreListenerVolume) {
        gain *= AudioListener::volume();
    }
    if (spatialBlend > 0.0f) {
        // distance to the listener, with the chosen roll-off beyond minDistance
        const float d = glm::length(transform()->position() - AudioListener::position());
        float attenuation = 1.0f;
        if (rolloffMode == Rolloff::Linear) {
            // The lower bound keeps the division defined when both distances are equal. With
            // distances 1 and 5, a listener 3 away gets 1 - 2/4 = 0.5.
            const float span = std::max(1e-3f, maxDistance - minDistance);
            attenuation = std::clamp(1.0f - (d - minDistance) / span, 0.0f, 1.0f);
        } else if (d > minDistance) {
            // Falls as minDistance / d, so 1 / 4 = 0.25 at four times the minimum, and drops to 0
            // from maxDistance on.
            attenuation = d >= maxDistance ? 0.0f : minDistance / d;
        }
        // Moves from no attenuation to the full amount with spatialBlend: an attenuation of 0.25
        // at blend 0.5 gives 0.625.
        gain *= 1.0f + (attenuation - 1.0f) * std::clamp(spatialBlend, 0.0f, 1.0f);
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

}  // namespace engine
