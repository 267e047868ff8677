/*
 * Plays clips through one OpenAL device and context, uploading a clip's samples once and giving
 * each started voice its own source. A voice number is the OpenAL source name, and 0 means nothing
 * was started. held_ lists the live sources and records which are paused, so updates and stops for
 * an unlisted voice do nothing. The calls act on the context that Open makes current.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioClip.h"

namespace engine {

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context can be created and still fail to become current, so this path may have a context
    // to destroy before the device closes.
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {}

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (const auto& [source, held] : held_) {
        const ALuint s = source;
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    for (ALuint b : buffers_) {
        alDeleteBuffers(1, &b);
    }
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::string OpenAlBackend::name() const {
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return std::string("OpenAL ") + (n != nullptr ? n : "device");
}

bool OpenAlBackend::connected() {
    if (alcIsExtensionPresent(device_, "ALC_EXT_disconnect") != ALC_TRUE) {
        return true;
    }
    // Starts at 1 so that a query that writes nothing reads as connected.
    ALCint connected = 1;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected != 0;
}

unsigned OpenAlBackend::BufferFor(AudioClip& clip) {
    // The buffer name is cached in the clip, so later voices share one upload. An empty clip keeps
    // 0, which makes StartVoice return 0.
    if (clip.backendBuffer == 0 && !clip.samples.empty()) {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(
            buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
            static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
        clip.backendBuffer = buffer;
        buffers_.push_back(buffer);
    }
    return clip.backendBuffer;
}

unsigned OpenAlBackend::StartVoice(AudioClip& clip, bool loop, float offset) {
    const unsigned buffer = BufferFor(clip);
    if (buffer == 0) {
        return 0;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Position zero relative to the listener keeps distance from changing the volume.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    held_[source] = false;
    return source;
}

void OpenAlBackend::UpdateVoice(unsigned voice, float gain, float pitch, bool held) {
    const auto it = held_.find(voice);
    if (it == held_.end()) {
        return;
    }
    alSourcef(voice, AL_GAIN, gain);
    // Acts only on a change: alSourcePlay on a source that is already playing would restart it
    // from the beginning.
    if (held != it->second) {
        if (held) {
            alSourcePause(voice);
        } else {
            alSourcePlay(voice);  // resumes a paused source where it stopped
        }
        it->second = held;
    }
    if (!held) {
        alSourcef(voice, AL_PITCH, pitch);
    }
}

void OpenAlBackend::StopVoice(unsigned voice) {
    // A second stop of the same voice erases nothing, so its source is not deleted twice.
    if (held_.erase(voice) > 0) {
        const ALuint s = voice;
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
}

float OpenAlBackend::DeviceOffset(unsigned voice) const {
    ALfloat seconds = 0.0f;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

}  // namespace engine
