#pragma once
// Voices on an OpenAL Soft device. Sources play non-positional: the
// AudioSystem has already folded distance and the listener into the gain.
// A held voice is paused on the device (a zero pitch is accepted by OpenAL Soft
// but we never rely on what it does with it). A streamed clip plays through a
// short queue of buffers that a feeding thread refills from its file.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

#include <AL/alc.h>

namespace engine {

class OpenAlBackend : public AudioBackend {
public:
    /// nullptr when no device opens.
    static std::unique_ptr<OpenAlBackend> Open(const char* deviceName = nullptr);
    ~OpenAlBackend() override;

    std::string name() const override;
    bool connected() override;
    unsigned StartVoice(AudioClip& clip, bool loop, float offset) override;
    void UpdateVoice(unsigned voice, float gain, float pitch, bool held) override;
    void StopVoice(unsigned voice) override;

    /// Seconds into the clip as the device sees it (tests; decoded clips only).
    float DeviceOffset(unsigned voice) const;

    /// Buffers queued on a streamed voice and of what length.
    static constexpr int kStreamBuffers = 4;
    static constexpr int kStreamBufferFrames = 8192;

private:
    struct Stream;

    OpenAlBackend(ALCdevice* device, ALCcontext* context);
    unsigned BufferFor(AudioClip& clip);
    unsigned StartStream(AudioClip& clip, bool loop, float offset);
    void Feed();
    static void Refill(Stream& stream);

    ALCdevice* device_;
    ALCcontext* context_;
    struct Voice {
        unsigned source;
        bool held;  // paused on the device
    };
    Voice* FindVoice(unsigned source);
    // a handful at once, searched in place: starting and stopping a sound allocates nothing
    std::vector<Voice> voices_;
    std::vector<unsigned> buffers_;
    // streamed voices by source; the feeder touches them under streamMutex_ only
    std::unordered_map<unsigned, std::unique_ptr<Stream>> streams_;
    std::mutex streamMutex_;
    std::condition_variable feederWake_;
    bool stopping_ = false;
    std::thread feeder_;
};

}  // namespace engine
