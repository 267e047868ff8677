#pragma once
// Voices on an OpenAL Soft device. Sources play non-positional: the
// AudioSystem has already folded distance and the listener into the gain.
// A held voice is paused on the device (a zero pitch is accepted by OpenAL Soft
// but we never rely on what it does with it).

#include <memory>
#include <unordered_map>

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

    /// Seconds into the clip as the device sees it (tests).
    float DeviceOffset(unsigned voice) const;

private:
    OpenAlBackend(ALCdevice* device, ALCcontext* context);
    unsigned BufferFor(AudioClip& clip);

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<unsigned, bool> held_;  // source → paused on the device
    std::vector<unsigned> buffers_;
};

}  // namespace engine
