#pragma once
// The game's one sound service: one-shot effects by resource path on a shared
// source, the registered music tracks by index (0 menu, 1 ride), music pause by
// pitch 0, fades, and the two mute switches kept in the preference store.
// Created on first use by GetSharedInstance() on an object of its own that
// survives every scene change.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

class AudioManager : public engine::Component {
    VONDREL_CLASS(AudioManager)

    struct BgmFadeInfo {
        int _bgmIndex = 0;
        float _duration = 0.0f;
    };

    /// The live manager, created on the first call.
    static AudioManager* GetSharedInstance();

    void PlaySimpleSound(std::string_view path, float vol, bool ignoreListenerVolume);
    void PlaySimpleSound(engine::AudioClip* audioClip, float vol, bool ignoreListenerVolume);
    engine::AudioSource* AddBgmAudioClip(const std::string& audioClipName, bool isLoop);
    void PlayBGM(int index, float pitch);
    engine::AudioSource* PlayBgmWithFadeIn(int index, float duration);
    void PauseBGM();
    void ResumeBGM();
    void StopBGM();
    void SetMute(bool isMute);
    bool IsBgmMute() const;
    void SetSfxMute(bool isMute);
    bool IsSfxMute() const;
    void SetBgmVolume(float volume);

    // keyed sources and positional sounds: part of the service, unused by the game today
    engine::AudioClip* Add2DAudioClip(const std::string& audioClipName, const std::string& key,
                                      float volume, bool isLoop);
    void Add3DAudioClip(const std::string& audioClipName, const std::string& key,
                        const glm::vec3& position, float volume, bool isLoop);
    engine::AudioSource* Add3DAudioClip(const std::string& audioClipName, const std::string& key,
                                        engine::Transform* parent, float volume,
                                        float fadeOutDistance, bool isLoop);
    engine::AudioClip* ChangeBGM(const std::string& audioClipName, const std::string& key,
                                 bool isLoop);
    engine::AudioSource* GetAudioSource(const std::string& key) const;
    engine::AudioClip* PlayAudioSource(const std::string& key);
    void PauseAudioSource(const std::string& key);
    void StopAudioSource(const std::string& key);
    bool GetIsAudioSourcePlaying(const std::string& key) const;
    void SetVolume(const std::string& key, float volume);
    void SetPitch(const std::string& key, float pitch);
    void SetLoop(const std::string& key, bool isLooping);
    void Remove3DAudioClip(const std::string& keyname);
    void PlaySimple3DSound(const std::string& path, const glm::vec3& pos);
    int GetPlayingBgmIndex() const;
    void RemoveBgmAudioClip();
    void FadeBgm(int index, float targetVolume, float fadeOutDuration);
    void SetSfxVolume(float volume);
    void SetListenerVolume(float volume);
    void SetPauseListener(bool isPause);

    /// The shared effect source.
    engine::AudioSource* effectSource() const { return effectSource_; }
    const std::vector<engine::AudioSource*>& bgmSources() const { return _bgmAudioSourceList; }

    float _bgmVolume = 1.0f;

    // also here: a world cleared without callbacks must not leave the static dangling
    ~AudioManager() override {
        if (_audioManager == this) {
            _audioManager = nullptr;
            _bgmAudioSourceList.clear();
            _audioSourceDictionary.clear();
        }
    }
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioSource* KeyedSourceWithClip(const std::string& key) const;
    engine::AudioSource* AddKeyedSource(const std::string& audioClipName, const std::string& key,
                                        bool isLoop, engine::Transform* parent);
    engine::Routine FadeRoutine(int index, float targetVolume, float duration);
    engine::Routine DestroyAfter(engine::GameObject* object, float seconds);

    static inline AudioManager* _audioManager = nullptr;
    static inline std::vector<engine::AudioSource*> _bgmAudioSourceList;
    static inline std::map<std::string, engine::AudioSource*> _audioSourceDictionary;
    engine::AudioSource* effectSource_ = nullptr;
};
