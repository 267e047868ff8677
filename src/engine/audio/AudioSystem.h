#pragma once
// Every sounding voice: its position, whether it is held, when it ends. It
// advances in real time once per frame and mirrors the voices to the device.
// Without a device (headless runs, CI, a machine with no sound card) the null
// backend keeps the same state silently; every play is written to the trace.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;

class AudioSystem {
public:
    /// The current runtime's audio.
    static AudioSystem& Get();
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Uses the OpenAL device, or the null backend when there is none (logged).
    void OpenDevice(bool silent);
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    const AudioBackend& backend() const { return *backend_; }

    void Play(AudioSource& source, bool oneShot, AudioClip* clip, float volumeScale);
    void StopAll(const AudioSource& source);
    void StopMain(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    float MainTime(const AudioSource& source) const;
    void SetMainTime(const AudioSource& source, float seconds);
    void SetMainPaused(const AudioSource& source, bool paused);

    /// Advances every voice by real seconds.
    void Update(float realDelta);
    size_t voiceCount() const { return voices_.size(); }
    /// Every clip path played since the last call, the latest kPlayedKept of them (tests).
    std::vector<std::string> TakePlayed();
    static constexpr size_t kPlayedKept = 256;
    /// Names a loaded clip in the current runtime's record (if there is a runtime), so that
    /// its first play adds no name.
    static void NoteLoaded(std::string_view path);
    void Reset();

private:
    struct Voice {
        const AudioSource* owner = nullptr;
        AudioClip* clip = nullptr;
        bool oneShot = false;
        bool loop = false;
        bool userPaused = false;
        float volumeScale = 1.0f;
        double position = 0.0;
        unsigned handle = 0;
        bool done = false;
    };
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    void Release(Voice& v);

    std::unique_ptr<AudioBackend> backend_ = std::make_unique<NullAudioBackend>();
    // room for this many sounding at once before a play grows the list
    static constexpr size_t kVoicesKept = 64;
    std::vector<Voice> voices_;
    void NotePlayed(const std::string& path);
    /// The index of path in playedPaths_, added when it is new.
    std::uint32_t PathIndex(std::string_view path);

    // the record names each clip once: a clip played again adds an index, not a string
    std::vector<std::string> playedPaths_;
    std::vector<std::uint32_t> played_;  // into playedPaths_, oldest first
};

}  // namespace engine
