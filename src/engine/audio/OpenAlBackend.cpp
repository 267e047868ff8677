/*
 * Plays voices as OpenAL sources, each voice's handle being its source number. A decoded clip is
 * uploaded once into a buffer that its voices share; a streamed clip gets four buffers of its own,
 * filled first by StartStream and then refilled by the feeder thread. That thread and the caller
 * share streams_, guarded by streamMutex_, while voices_ and buffers_ are left to the caller's
 * side. Shutdown has to join the feeder before any stream, source or the context is taken down.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStreamReader.h"

namespace engine {

// one streamed voice: its file, the source and the buffers it cycles through
struct OpenAlBackend::Stream {
    Stream(const std::filesystem::path& file, std::int64_t start) : reader(file, start) {}
    AudioStreamReader reader;
    ALuint source = 0;
    ALuint buffers[kStreamBuffers] = {};
    bool loop = false;
    bool held = false;
    std::vector<std::int16_t> piece;

    // decodes the next piece into buffer and queues it; false at the end of the sound
    bool Queue(ALuint buffer) {
        // The last piece may be short, so the upload is sized by the frames read and not by the
        // size of piece: 1,000 stereo frames are 4,000 bytes.
        const std::int64_t frames = reader.Read(piece, loop);
        if (frames <= 0) {
            return false;
        }
        alBufferData(buffer, reader.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     piece.data(),
                     static_cast<ALsizei>(frames * reader.channels() *
                                          static_cast<std::int64_t>(sizeof(std::int16_t))),
                     reader.sampleRate());
        alSourceQueueBuffers(source, 1, &buffer);
        return true;
    }
};

// A null name asks for the default device. Each failure undoes what was opened before it. The
// context is made current for the whole process, so the feeder and the main thread can use it even
// when Open ran on a third thread.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

// The feeder starts running inside this initialiser list. It is declared last in the class so that
// the mutex, the condition variable, the stop flag and the stream map exist before Feed uses them.
OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context), feeder_(&OpenAlBackend::Feed, this) {
    voices_.reserve(64);  // more than a ride ever sounds at once
}

OpenAlBackend::~OpenAlBackend() {
    {
        // The flag is set under the lock so that the feeder cannot test it, miss the change and
        // then sleep through the notify.
        std::lock_guard lock(streamMutex_);
        stopping_ = true;
    }
    feederWake_.notify_one();
    feeder_.join();
    // StopVoice erases the entry, so the loop takes the first one until none is left. It also
    // removes the stream from voices_, which leaves only decoded voices for the next loop.
    while (!streams_.empty()) {
        StopVoice(streams_.begin()->first);
    }
    for (const Voice& v : voices_) {
        const ALuint s = v.source;
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    // Buffers go after the sources, because OpenAL refuses to delete a buffer that a source still
    // uses.
    for (ALuint b : buffers_) {
        alDeleteBuffers(1, &b);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::string OpenAlBackend::name() const {
    const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return std::string("OpenAL ") + (n != nullptr ? n : "device");
}

bool OpenAlBackend::connected() {
    // Without this extension a lost device cannot be noticed, so it is taken as connected.
    if (alcIsExtensionPresent(device_, "ALC_EXT_disconnect") != ALC_TRUE) {
        return true;
    }
    ALCint connected = 1;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected != 0;
}

// Uploads the samples on the first play and keeps the buffer's number in the clip, so later plays
// copy nothing. Returns 0 for a clip without samples. The number is also kept in buffers_ for the
// destructor to delete.
unsigned OpenAlBackend::BufferFor(AudioClip& clip) {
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
    if (clip.streamed()) {
        return StartStream(clip, loop, offset);
    }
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
    // Relative to the listener and at its origin, the source gets no panning or distance fading
    // from OpenAL.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    voices_.push_back({source, false});
    return source;
}

// Returns 0 if the file does not open or OpenAL gives no source or buffers; the stream object then
// closes its file as it goes out of scope. The offset becomes a frame: 1.5 seconds at 44.1 kHz is
// frame 66,150.
unsigned OpenAlBackend::StartStream(AudioClip& clip, bool loop, float offset) {
    const auto start = static_cast<std::int64_t>(static_cast<double>(offset) * clip.sampleRate);
    auto stream = std::make_unique<Stream>(clip.streamFile, start);
    if (!stream->reader.isOpen()) {
        return 0;
    }
    stream->loop = loop;
    stream->piece.resize(static_cast<size_t>(kStreamBufferFrames * stream->reader.channels()));
    // Clears any earlier error, so that the checks below see only their own calls.
    alGetError();
    alGenSources(1, &stream->source);
    if (alGetError() != AL_NO_ERROR || stream->source == 0) {
        return 0;
    }
    alGenBuffers(kStreamBuffers, stream->buffers);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &stream->source);
        return 0;
    }
    const ALuint source = stream->source;
    alSourcei(source, AL_LOOPING, AL_FALSE);  // the reader loops: the queue never ends
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    // Four full buffers hold 32,768 frames, about 0.74 s at 44.1 kHz. A sound shorter than that
    // leaves some unqueued.
    for (ALuint buffer : stream->buffers) {
        if (!stream->Queue(buffer)) {
            break;
        }
    }
    alSourcePlay(source);
    // The first pieces are decoded before the lock is taken, as the feeder cannot see the stream
    // until it is in the map.
    std::lock_guard lock(streamMutex_);
    streams_[source] = std::move(stream);
    voices_.push_back({source, false});
    return source;
}

// Takes back the buffers the device has finished and queues each again with the next piece. At the
// end of the sound Queue fails and the buffer stays idle until StopVoice deletes it. The caller
// must hold streamMutex_.
void OpenAlBackend::Refill(Stream& stream) {
    ALint processed = 0;
    alGetSourcei(stream.source, AL_BUFFERS_PROCESSED, &processed);
    bool queued = false;
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(stream.source, 1, &buffer);
        // Queue stands first so that it runs for each buffer; the other way round, one success
        // would skip the rest.
        queued = stream.Queue(buffer) || queued;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(stream.source, AL_SOURCE_STATE, &state);
    ALint waiting = 0;
    alGetSourcei(stream.source, AL_BUFFERS_QUEUED, &waiting);
    // a source that ran dry (the feeder was late) goes on from the pieces queued since
    if (state == AL_STOPPED && !stream.held && queued && waiting > 0) {
        alSourcePlay(stream.source);
    }
}

void OpenAlBackend::Feed() {
    // a piece lasts 8192 frames (0.19 s at 44.1 kHz); looking every 20 ms keeps the queue full
    std::unique_lock lock(streamMutex_);
    while (!stopping_) {
        for (auto& [source, stream] : streams_) {
            Refill(*stream);
        }
        // The wait gives up the lock while it sleeps, which is when voices can be started, held or
        // stopped. A notify with stopping_ set ends it early, so shutdown need not wait out the 20
        // ms.
        feederWake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_; });
    }
}

OpenAlBackend::Voice* OpenAlBackend::FindVoice(unsigned source) {
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [source](const Voice& v) { return v.source == source; });
    return it != voices_.end() ? &*it : nullptr;
}

// Called for each voice on every Update, so the source is paused or played only when held changes;
// playing one that already sounds would restart it from the beginning. An unknown handle is
// ignored.
void OpenAlBackend::UpdateVoice(unsigned voice, float gain, float pitch, bool held) {
    Voice* v = FindVoice(voice);
    if (v == nullptr) {
        return;
    }
    alSourcef(voice, AL_GAIN, gain);
    if (held != v->held) {
        std::lock_guard lock(streamMutex_);  // the feeder restarts no stream held here
        if (const auto stream = streams_.find(voice); stream != streams_.end()) {
            stream->second->held = held;
        }
        if (held) {
            alSourcePause(voice);
        } else {
            alSourcePlay(voice);  // resumes a paused source where it stopped
        }
        v->held = held;
    }
    // A held voice may come with a pitch of 0, so the device keeps its last pitch until the voice
    // runs again.
    if (!held) {
        alSourcef(voice, AL_PITCH, pitch);
    }
}

// Under the lock the stream is only moved out of the map, after which the feeder can no longer
// reach it; the OpenAL calls then run without the lock. A handle that is in neither list, such as
// 0 or one already stopped, does nothing.
void OpenAlBackend::StopVoice(unsigned voice) {
    const bool known =
        std::erase_if(voices_, [voice](const Voice& v) { return v.source == voice; }) > 0;
    std::unique_ptr<Stream> stream;
    {
        std::lock_guard lock(streamMutex_);
        if (const auto it = streams_.find(voice); it != streams_.end()) {
            stream = std::move(it->second);
            streams_.erase(it);
        }
    }
    if (!known && !stream) {
        return;
    }
    const ALuint s = voice;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);  // lets go of a stream's queue
    alDeleteSources(1, &s);
    // The stream's buffers can be deleted only now that no source holds them. Its file closes when
    // the stream goes out of scope.
    if (stream) {
        alDeleteBuffers(kStreamBuffers, stream->buffers);
    }
}

// A streamed source would give the offset within its current queue, not within the clip. If the
// query fails, the result stays 0.
float OpenAlBackend::DeviceOffset(unsigned voice) const {
    ALfloat seconds = 0.0f;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

}  // namespace engine
