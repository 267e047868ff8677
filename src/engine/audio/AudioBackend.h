#pragma once
// What the AudioSystem needs of a sound device: voices that play a clip with a
// gain and a pitch, can be held and let go. The null backend plays nothing.

#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    /// False once the device has gone away (unplugged, server died).
    virtual bool connected() { return true; }
    /// Starts a voice at offset seconds; returns a handle (0 when it could not).
    virtual unsigned StartVoice(AudioClip& clip, bool loop, float offset) = 0;
    /// Applies gain and pitch; held voices keep their position silently.
    virtual void UpdateVoice(unsigned voice, float gain, float pitch, bool held) = 0;
    virtual void StopVoice(unsigned voice) = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    std::string name() const override { return "null"; }
    unsigned StartVoice(AudioClip&, bool, float) override { return ++next_; }
    void UpdateVoice(unsigned, float, float, bool) override {}
    void StopVoice(unsigned) override {}

private:
    unsigned next_ = 0;
};

}  // namespace engine
