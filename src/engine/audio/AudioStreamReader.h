#pragma once
// Reads a sound file a piece at a time for a voice that streams it (music):
// 16-bit interleaved frames from any position, wrapping to the first frame
// without a gap when the voice loops.

#include <cstdint>
#include <filesystem>
#include <span>

typedef struct sf_private_tag SNDFILE;

namespace engine {

class AudioStreamReader {
public:
    /// Opens file at frame `start` (clamped to its length); isOpen() says whether it opened.
    AudioStreamReader(const std::filesystem::path& file, std::int64_t start);
    ~AudioStreamReader();
    AudioStreamReader(const AudioStreamReader&) = delete;
    AudioStreamReader& operator=(const AudioStreamReader&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    /// True once a reader that does not loop has given its last frame.
    bool ended() const { return ended_; }

    /// Fills out (a whole number of frames) and returns the frames written:
    /// fewer than asked only at the end of a file that does not loop.
    std::int64_t Read(std::span<std::int16_t> out, bool loop);

private:
    SNDFILE* file_ = nullptr;
    int channels_ = 1;
    int sampleRate_ = 44100;
    bool ended_ = false;
};

}  // namespace engine
