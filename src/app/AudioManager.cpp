/*
 * Plays sound through three groups of engine sources: one shared source for one-shot effects, a
 * list of music tracks addressed by index, and a map of sources addressed by string key. The list
 * and the map are static, so creating the manager empties them first and destroying the current
 * one empties them again. Music has to be registered with AddBgmAudioClip before PlayBGM or a fade
 * can reach it. Effects are muted through the listener's volume, whereas music carries its own
 * mute flag and ignores the listener.
 */
#include "app/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::PlayerPrefs;

VONDREL_REGISTER(AudioManager) {
    cls.Field("_bgmVolume", &AudioManager::_bgmVolume);
}

AudioManager* AudioManager::GetSharedInstance() {
    if (_audioManager == nullptr) {
        // Both containers are static and may still hold pointers from an earlier manager, so they
        // are emptied before the new one registers anything.
        _audioSourceDictionary.clear();
        _bgmAudioSourceList.clear();
        GameObject* go = GameObject::Create("AudioManager");
        // the source first: the manager's Awake and Start find it in place
        AudioSource* effects = go->AddComponent<AudioSource>();
        _audioManager = go->AddComponent<AudioManager>();
        _audioManager->effectSource_ = effects;
        GameObject::DontDestroyOnLoad(go);
    }
    return _audioManager;
}

// Puts the saved effect mute into force at startup, since the listener's volume is not otherwise
// set from the preference. With nothing saved the volume becomes 1.
void AudioManager::Start() {
    SetSfxMute(IsSfxMute());
}

void AudioManager::OnDestroy() {
    // Only the current manager may clear the shared containers; a stray second instance going away
    // leaves them alone.
    if (_audioManager == this) {
        _audioManager = nullptr;
        _bgmAudioSourceList.clear();
        _audioSourceDictionary.clear();
    }
}

void AudioManager::PlaySimpleSound(std::string_view path, float vol, bool ignoreListenerVolume) {
    PlaySimpleSound(engine::Resources::Load<AudioClip>(path), vol, ignoreListenerVolume);
}

void AudioManager::PlaySimpleSound(AudioClip* audioClip, float vol, bool ignoreListenerVolume) {
    if (audioClip == nullptr || effectSource_ == nullptr) {
        return;  // a path that names no clip plays nothing
    }
    // The source is shared by all simple sounds, so each call rewrites every setting it depends
    // on; otherwise ignoreListenerVolume from one sound would carry over to the next.
    effectSource_->volume = vol;
    effectSource_->spatialBlend = 0.0f;
    effectSource_->minDistance = 100000.0f;
    effectSource_->maxDistance = 100000.0f;
    effectSource_->pitch = 1.0f;
    effectSource_->ignoreListenerVolume = ignoreListenerVolume;
    effectSource_->PlayOneShot(audioClip);
}

// Registration order fixes the index: the first track added is 0, the next 1. Adding the same name
// twice gives two separate tracks.
AudioSource* AudioManager::AddBgmAudioClip(const std::string& audioClipName, bool isLoop) {
    GameObject* child = GameObject::Create(audioClipName, transform());
    AudioSource* source = child->AddComponent<AudioSource>();
    source->clip = engine::Resources::Load<AudioClip>(audioClipName);
    source->loop = isLoop;
    // music ignores the listener: muting effects or pausing the listener never silences it
    source->ignoreListenerPause = true;
    source->ignoreListenerVolume = true;
    source->spatialBlend = 0.0f;
    _bgmAudioSourceList.push_back(source);
    return source;
}

// An index out of range, or a track already playing, changes nothing, not even the pitch.
// Otherwise all tracks are stopped first, so one piece of music gives way to the next.
void AudioManager::PlayBGM(int index, float pitch) {
    if (index < 0 || index >= static_cast<int>(_bgmAudioSourceList.size()) ||
        _bgmAudioSourceList[static_cast<size_t>(index)]->isPlaying()) {
        return;
    }
    StopBGM();
    AudioSource* track = _bgmAudioSourceList[static_cast<size_t>(index)];
    track->pitch = pitch;
    track->volume = _bgmVolume;
    // Read from the preference at each start, because a track registered after SetMute has not had
    // the flag applied.
    track->mute = IsBgmMute();
    track->Play();
}

AudioSource* AudioManager::PlayBgmWithFadeIn(int index, float duration) {
    // starts the track silent and fades it up to the music volume
    if (index < 0 || index >= static_cast<int>(_bgmAudioSourceList.size())) {
        return nullptr;
    }
    const BgmFadeInfo info{index, duration};
    // Taken once here, so a SetBgmVolume call during the fade does not move the volume it ends at.
    const float target = _bgmVolume;
    PlayBGM(info._bgmIndex, 1.0f);
    AudioSource* track = _bgmAudioSourceList[static_cast<size_t>(index)];
    // Has to come after PlayBGM, which sets the full music volume, and before FadeBgm, whose
    // routine takes the current volume as its starting point. A track that was already playing
    // keeps its position but also drops to silence and rises again.
    track->volume = 0.0f;
    FadeBgm(info._bgmIndex, target, info._duration);
    return track;
}

void AudioManager::PauseBGM() {
    for (AudioSource* track : _bgmAudioSourceList) {
        track->pitch = 0.0f;  // holds the track silently where it is
    }
}

// Every track goes back to pitch 1, including one that PlayBGM started at another pitch.
void AudioManager::ResumeBGM() {
    for (AudioSource* track : _bgmAudioSourceList) {
        track->pitch = 1.0f;
    }
}

void AudioManager::StopBGM() {
    for (AudioSource* track : _bgmAudioSourceList) {
        track->Stop();
    }
}

// Covers the music only; effects have their own switch in SetSfxMute. The choice is saved, then
// applied to all registered tracks, playing or not.
void AudioManager::SetMute(bool isMute) {
    PlayerPrefs::SetInt("IsBgmMute", isMute ? 1 : 0);
    PlayerPrefs::Save();
    for (AudioSource* track : _bgmAudioSourceList) {
        track->mute = isMute;
    }
}

bool AudioManager::IsBgmMute() const {
    return PlayerPrefs::GetInt("IsBgmMute", 0) != 0;
}

// Mutes by setting the listener's volume to 0, so sources that ignore the listener's volume are
// still heard. SetSfxVolume and SetListenerVolume write the same value, and the last call wins.
void AudioManager::SetSfxMute(bool isMute) {
    PlayerPrefs::SetInt("IsSfxMute", isMute ? 1 : 0);
    PlayerPrefs::Save();
    engine::AudioListener::SetVolume(isMute ? 0.0f : 1.0f);
}

bool AudioManager::IsSfxMute() const {
    return PlayerPrefs::GetInt("IsSfxMute", 0) != 0;
}

// Stored for tracks started later and applied at once to those registered now. Unlike the mute
// switches, it is not written to the preferences.
void AudioManager::SetBgmVolume(float volume) {
    _bgmVolume = volume;
    for (AudioSource* track : _bgmAudioSourceList) {
        track->volume = volume;
    }
}

// Shared by the Add methods for keyed sources. The key names both the new object and the map
// entry, and a null parent places the object under the manager. Reusing a key points it at the new
// source, while the earlier object stays in the scene.
AudioSource* AudioManager::AddKeyedSource(const std::string& audioClipName, const std::string& key,
                                          bool isLoop, engine::Transform* parent) {
    GameObject* child = GameObject::Create(key, parent != nullptr ? parent : transform());
    AudioSource* source = child->AddComponent<AudioSource>();
    source->clip = engine::Resources::Load<AudioClip>(audioClipName);
    source->loop = isLoop;
    _audioSourceDictionary[key] = source;
    return source;
}

AudioClip* AudioManager::Add2DAudioClip(const std::string& audioClipName, const std::string& key,
                                        float /*volume: not applied*/, bool isLoop) {
    AudioSource* source = AddKeyedSource(audioClipName, key, isLoop, nullptr);
    source->spatialBlend = 0.0f;
    return source->clip;
}

void AudioManager::Add3DAudioClip(const std::string& audioClipName, const std::string& key,
                                  const glm::vec3& position, float /*volume: not applied*/,
                                  bool isLoop) {
    AudioSource* source = AddKeyedSource(audioClipName, key, isLoop, nullptr);
    source->spatialBlend = 1.0f;
    source->transform()->SetPosition(position);
}

AudioSource* AudioManager::Add3DAudioClip(const std::string& audioClipName, const std::string& key,
                                          engine::Transform* parent, float /*volume: not applied*/,
                                          float fadeOutDistance, bool isLoop) {
    AudioSource* source = AddKeyedSource(audioClipName, key, isLoop, parent);
    source->spatialBlend = 1.0f;
    source->dopplerLevel = 0.0f;
    // These limits bound the linear falloff: with fadeOutDistance 25 it runs from 5 to 25.
    source->minDistance = 5.0f;
    source->maxDistance = fadeOutDistance;
    source->rolloffMode = AudioSource::Rolloff::Linear;
    return source;
}

// Works on a keyed source, not on the indexed music list. The clip and the object's name change
// but the key stays the same, and playback is not started here. An unknown key returns nullptr.
AudioClip* AudioManager::ChangeBGM(const std::string& audioClipName, const std::string& key,
                                   bool isLoop) {
    AudioSource* source = GetAudioSource(key);
    if (source == nullptr) {
        return nullptr;
    }
    source->clip = engine::Resources::Load<AudioClip>(audioClipName);
    source->loop = isLoop;
    source->spatialBlend = 0.0f;
    source->gameObject()->SetName(audioClipName);
    return source->clip;
}

AudioSource* AudioManager::GetAudioSource(const std::string& key) const {
    const auto it = _audioSourceDictionary.find(key);
    return it == _audioSourceDictionary.end() ? nullptr : it->second;
}

// Gate for the playback and setting calls by key: an unknown key and a source without a clip are
// both logged and returned as nullptr, which the callers treat as nothing to do.
AudioSource* AudioManager::KeyedSourceWithClip(const std::string& key) const {
    AudioSource* source = GetAudioSource(key);
    if (source == nullptr || source->clip == nullptr) {
        engine::Debug::LogDebug("key : " + key + "\tAudioClip is null");
        return nullptr;
    }
    return source;
}

AudioClip* AudioManager::PlayAudioSource(const std::string& key) {
    AudioSource* source = KeyedSourceWithClip(key);
    if (source == nullptr) {
        return nullptr;
    }
    source->Play();
    return source->clip;
}

void AudioManager::PauseAudioSource(const std::string& key) {
    if (AudioSource* source = KeyedSourceWithClip(key)) {
        source->Pause();
    }
}

void AudioManager::StopAudioSource(const std::string& key) {
    if (AudioSource* source = KeyedSourceWithClip(key)) {
        source->Stop();
    }
}

bool AudioManager::GetIsAudioSourcePlaying(const std::string& key) const {
    AudioSource* source = KeyedSourceWithClip(key);
    return source != nullptr && source->isPlaying();
}

void AudioManager::SetVolume(const std::string& key, float volume) {
    if (AudioSource* source = KeyedSourceWithClip(key)) {
        source->volume = volume;
    }
}

void AudioManager::SetPitch(const std::string& key, float pitch) {
    if (AudioSource* source = KeyedSourceWithClip(key)) {
        source->pitch = pitch;
    }
}

void AudioManager::SetLoop(const std::string& key, bool isLooping) {
    if (AudioSource* source = KeyedSourceWithClip(key)) {
        source->loop = isLooping;
    }
}

// Drops any keyed entry, 2D ones included; an unknown key does nothing.
void AudioManager::Remove3DAudioClip(const std::string& keyname) {
    _audioSourceDictionary.erase(keyname);  // the source object stays
}

void AudioManager::PlaySimple3DSound(const std::string& path, const glm::vec3& pos) {
    AudioClip* clip = engine::Resources::Load<AudioClip>(path);
    if (clip == nullptr) {
        return;
    }
    GameObject* go = GameObject::Create(path);
    go->transform()->SetPosition(pos);
    AudioSource* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = false;
    source->Play();
    // One second is added to the clip's length so the object outlasts the sound: a 2.5 second clip
    // is removed after 3.5 seconds.
    StartCoroutine(DestroyAfter(go, clip->length() + 1.0f));
}

engine::Routine AudioManager::DestroyAfter(GameObject* object, float seconds) {
    // The id is read while the object is certain to exist. After the wait something else may have
    // destroyed it, so the pointer is used only if the id is still alive.
    const std::uint64_t id = object->id();
    co_await engine::WaitForSeconds{seconds};
    if (GameObject::IsAlive(id)) {
        GameObject::Destroy(object);
    }
}

// Returns the lowest index that is playing, or -1 when none is.
int AudioManager::GetPlayingBgmIndex() const {
    for (size_t i = 0; i < _bgmAudioSourceList.size(); ++i) {
        if (_bgmAudioSourceList[i]->isPlaying()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AudioManager::RemoveBgmAudioClip() {
    for (auto it = _bgmAudioSourceList.rbegin(); it != _bgmAudioSourceList.rend(); ++it) {
        GameObject::Destroy((*it)->gameObject());
    }
    // Later registrations count from index 0 again. Keyed sources are not affected.
    _bgmAudioSourceList.clear();
}

// Fades up or down from the track's current volume. The index is checked here because the routine
// uses it unchecked; reaching volume 0 does not stop the track.
void AudioManager::FadeBgm(int index, float targetVolume, float fadeOutDuration) {
    if (index >= 0 && index < static_cast<int>(_bgmAudioSourceList.size())) {
        StartCoroutine(FadeRoutine(index, targetVolume, fadeOutDuration));
    }
}

engine::Routine AudioManager::FadeRoutine(int index, float targetVolume, float duration) {
    AudioSource* track = _bgmAudioSourceList[static_cast<size_t>(index)];
    const float start = track->volume;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // A straight line from start to target: from 0 to 1 over 2 seconds, the volume is 0.25
        // after 0.5 seconds. The min keeps a long last frame from overshooting.
        track->volume = start + (targetVolume - start) * std::min(1.0f, elapsed / duration);
        co_await engine::NextFrame{};
    }
    // Lands exactly on the target. With a duration of zero or less the loop is skipped, so this
    // sets the volume at once and nothing is divided by zero.
    track->volume = targetVolume;
}

void AudioManager::SetSfxVolume(float volume) {
    engine::AudioListener::SetVolume(volume);
}
void AudioManager::SetListenerVolume(float volume) {
    engine::AudioListener::SetVolume(volume);
}
void AudioManager::SetPauseListener(bool isPause) {
    engine::AudioListener::SetPause(isPause);
}
