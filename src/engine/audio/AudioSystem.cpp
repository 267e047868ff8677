/*
 * Keeps the list of sounding voices on its own clock and makes the backend follow it. Play adds a
 * voice, and once a frame AudioSubsystem calls Update, which moves each running voice on by
 * unscaled time, drops those that ended and hands gain, pitch and hold to the device. Positions
 * are not read back from the device, so a voice ends at the same time with or without one. The
 * system and the listener belong to the current runtime's AudioPart, where the device also waits
 * while it opens on another thread.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/DisplayEnvironment.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

/// Drives the AudioSystem from the main loop.
class AudioSubsystem : public Subsystem {
public:
    const char* name() const override { return "audio"; }
    // Unscaled time keeps sounds running at their own speed when the game's time is slowed or
    // stopped.
    void EndFrame() override { AudioSystem::Get().Update(Time::unscaledDeltaTime()); }
};

// before the window (order 0)
constexpr int kOpenDeviceOrder = -1;

// the run's voices and listener; every voice is let go before the device
struct AudioPart {
    static constexpr int kRuntimeRank = 30;
    static constexpr const char* kRuntimeName = "audio";
    AudioSystem system;
    AudioListener::State listener;
    // the sound device while it opens on its own thread
    std::future<std::unique_ptr<OpenAlBackend>> opening;
};

// Takes what OpenAlBackend::Open returned, where null means no device. The name is logged before
// the move, since al is empty afterwards.
void UseOpened(std::unique_ptr<OpenAlBackend> al) {
    if (al) {
        Debug::LogRunInfo("sound: " + al->name());
        AudioSystem::Get().UseBackend(std::move(al));
        return;
    }
    Debug::LogRunInfo("sound: no sound device; the game plays silently", LogLevel::Warning);
    AudioSystem::Get().UseBackend(std::make_unique<NullAudioBackend>());
}

const bool audioRegistered = [] {
    // Opening the device takes several milliseconds and needs nothing from the
    // window, so it starts first, on its own thread, while the window comes up.
    Application::RegisterSubsystem(
        kOpenDeviceOrder, [](const LaunchOptions& options) -> std::unique_ptr<Subsystem> {
            // without a display the window will not open and the run ends at once
            if (!options.headless && DisplayNamed()) {
                Runtime::Part<AudioPart>().opening =
                    std::async(std::launch::async, [] { return OpenAlBackend::Open(); });
            }
            // There is nothing to update at this point, so no subsystem is made; the open device
            // is collected by the registration at 300.
            return nullptr;
        });
    Application::RegisterSubsystem(300,
                                   [](const LaunchOptions& options) -> std::unique_ptr<Subsystem> {
                                       AudioPart& part = Runtime::Part<AudioPart>();
                                       // The future is valid only if the early step started
                                       // opening a device. get() waits for that thread if it is
                                       // still busy, and leaves the future invalid.
                                       if (part.opening.valid()) {
                                           UseOpened(part.opening.get());
                                       } else {
                                           AudioSystem::Get().OpenDevice(options.headless);
                                       }
                                       return std::make_unique<AudioSubsystem>();
                                   });
    return true;
}();

}  // namespace

AudioSystem& AudioSystem::Get() {
    return Runtime::Part<AudioPart>().system;
}

AudioListener::State& AudioListener::state() {
    return Runtime::Part<AudioPart>().listener;
}

AudioSystem::AudioSystem() {
    played_.reserve(kPlayedKept);  // the record never grows past this: a play allocates no more
    voices_.reserve(kVoicesKept);
}

AudioSystem::~AudioSystem() {
    for (Voice& v : voices_) {
        Release(v);  // the device lets go of every voice before it closes
    }
}

void AudioSystem::OpenDevice(bool silent) {
    if (silent) {
        UseBackend(std::make_unique<NullAudioBackend>());
        return;
    }
    UseOpened(OpenAlBackend::Open());
}

// Handles belong to the backend that gave them out, so each voice is released on the old backend
// before it is replaced. The list is emptied too: sounds do not carry over to the new backend, and
// their sources stop reporting as playing.
void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    for (Voice& v : voices_) {
        Release(v);
        v.done = true;
    }
    voices_.clear();
    backend_ = std::move(backend);
}

// A source has at most one live main voice, because Play stops the old one before it adds another.
// The pointer is into voices_ and is good only until that list changes.
AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) {
    for (Voice& v : voices_) {
        if (v.owner == &source && !v.oneShot && !v.done) {
            return &v;
        }
    }
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->MainVoice(source);
}

// A handle of 0 means the voice has nothing on the device. Zeroing it after the stop makes a
// second Release harmless.
void AudioSystem::Release(Voice& v) {
    if (v.handle != 0) {
        backend_->StopVoice(v.handle);
        v.handle = 0;
    }
}

// Starts a voice at its beginning. A new main clip replaces the source's old one, while one-shots
// pile up and never loop, even if the source does. If the backend returns 0 the voice is still
// kept and timed, so the source counts as playing for the clip's length. The voice keeps a plain
// pointer to its source, which Update reads, so the source must drop its voices through StopAll
// before it goes away.
void AudioSystem::Play(AudioSource& source, bool oneShot, AudioClip* clip, float volumeScale) {
    if (!oneShot) {
        StopMain(source);
    }
    Voice v;
    v.owner = &source;
    v.clip = clip;
    v.oneShot = oneShot;
    v.loop = !oneShot && source.loop;
    v.volumeScale = volumeScale;
    v.handle = backend_->StartVoice(*clip, v.loop, 0.0f);
    voices_.push_back(v);
    NotePlayed(clip->path());
    if (Trace::IsOpen()) {
        Trace::Emit("sound", {{"path", clip->path()}});
    }
    // No time passes here.
    Update(0.0f);  // gain and pitch right from the first sample
}

void AudioSystem::StopAll(const AudioSource& source) {
    for (Voice& v : voices_) {
        if (v.owner == &source && !v.done) {
            Release(v);
            v.done = true;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

void AudioSystem::StopMain(const AudioSource& source) {
    if (Voice* v = MainVoice(source)) {
        Release(*v);
        v->done = true;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

// Counts one-shots as well as the main clip. Only a pause by the user makes a voice not playing;
// one held by the listener or by a pitch of 0 still counts.
bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.owner == &source && !v.done && !v.userPaused;
    });
}

float AudioSystem::MainTime(const AudioSource& source) const {
    const Voice* v = MainVoice(source);
    return v != nullptr ? static_cast<float>(v->position) : 0.0f;
}

void AudioSystem::SetMainTime(const AudioSource& source, float seconds) {
    if (Voice* v = MainVoice(source)) {
        // Clamped to the clip: -1 becomes 0, and 12 in a 10-second clip becomes 10, where the next
        // running Update ends the voice or, if it loops, wraps it to 0.
        v->position =
            std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(v->clip->length()));
        // The backend has no seek, so the device voice is replaced by one started at the new
        // offset. The entry in voices_ stays, with its pause flag and volume scale.
        Release(*v);
        v->handle = backend_->StartVoice(*v->clip, v->loop, static_cast<float>(v->position));
    }
}

void AudioSystem::SetMainPaused(const AudioSource& source, bool paused) {
    if (Voice* v = MainVoice(source)) {
        // Only the flag changes here; the device hears of it at the next Update.
        v->userPaused = paused;
    }
}

void AudioSystem::Update(float realDelta) {
    // Checked before any voice is touched, as UseBackend empties the list that the loop below
    // walks.
    if (!backend_->connected()) {
        Debug::LogRunInfo("sound: the device was lost; the game goes on silently", LogLevel::Error);
        UseBackend(std::make_unique<NullAudioBackend>());
        return;
    }
    for (Voice& v : voices_) {
        if (v.done) {
            continue;
        }
        const AudioSource& s = *v.owner;
        const bool listenerHeld = AudioListener::pause() && !s.ignoreListenerPause;
        // Any one of the three holds the voice: its own pause, the listener's, or a pitch of 0 or
        // less. A held voice keeps its position, so it can neither advance nor end.
        const bool held = v.userPaused || listenerHeld || s.pitch <= 0.0f;
        if (!held) {
            // Pitch scales the clock: half a second at pitch 2 moves the voice on by one second of
            // the clip.
            v.position += static_cast<double>(realDelta) * s.pitch;
            const double length = v.clip->length();
            if (v.position >= length) {
                // The remainder is kept so that a loop does not drift: in a 3-second clip, 2.75
                // plus 1.0 gives 3.75 and goes on at 0.75. A clip of zero length ends even when
                // looping, as fmod by zero gives no number.
                if (v.loop && length > 0.0) {
                    v.position = std::fmod(v.position, length);
                } else {
                    Release(v);
                    v.done = true;
                    continue;
                }
            }
        }
        if (v.handle != 0) {
            backend_->UpdateVoice(v.handle, s.EffectiveGain(v.volumeScale), std::max(0.0f, s.pitch),
                                  held);
        }
    }
    // Ended voices are only marked inside the loop and removed here, since erasing would shift the
    // elements being walked.
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

// Searches in order and appends an unknown path at the end. Paths are not removed or reordered, so
// the indices held in played_ stay valid.
std::uint32_t AudioSystem::PathIndex(std::string_view path) {
    const auto known = std::find(playedPaths_.begin(), playedPaths_.end(), path);
    const auto index = static_cast<std::uint32_t>(known - playedPaths_.begin());
    if (known == playedPaths_.end()) {
        playedPaths_.emplace_back(path);
    }
    return index;
}

void AudioSystem::NoteLoaded(std::string_view path) {
    if (AudioPart* audio = Runtime::FindPart<AudioPart>()) {
        audio->system.PathIndex(path);
    }
}

void AudioSystem::NotePlayed(const std::string& path) {
    const std::uint32_t index = PathIndex(path);
    // At 256 entries the oldest is dropped before the new one is added, which keeps the size
    // within the reserved room.
    if (played_.size() == kPlayedKept) {
        played_.erase(played_.begin());  // a game that never takes the record does not grow it
    }
    played_.push_back(index);
}

// Turns the indices back into paths, oldest first, with repeats kept: a clip played twice appears
// twice. Only the plays are cleared; the names stay for later ones.
std::vector<std::string> AudioSystem::TakePlayed() {
    std::vector<std::string> taken;
    taken.reserve(played_.size());
    for (const std::uint32_t index : played_) {
        taken.push_back(playedPaths_[index]);
    }
    played_.clear();
    return taken;
}

// Keeps the backend and the known paths, so the device stays open; voices, recorded plays and the
// listener's settings start afresh.
void AudioSystem::Reset() {
    for (Voice& v : voices_) {
        Release(v);
    }
    voices_.clear();
    played_.clear();
    AudioListener::Reset();
}

}  // namespace engine
