#pragma once
// A sound (WAV or Ogg Vorbis through libsndfile), loaded once by resource path
// and cached: Resources::Load<AudioClip>("Sounds/UI/sfx_button"). Short sounds
// are decoded whole; a long one (music) keeps only its file and format, and
// the device streams it from the file as it plays.

#include <cstdint>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class AudioClip : public Asset {
public:
    /// Sounds longer than this stream from their file.
    static constexpr float kStreamAfterSeconds = 8.0f;

    /// Interleaved 16-bit samples (empty for a streamed clip).
    std::vector<std::int16_t> samples;
    int channels = 1;
    int sampleRate = 44100;
    /// Frames of the sound, decoded or not.
    std::int64_t frames = 0;
    /// The file a streamed clip plays from (empty when decoded whole).
    std::filesystem::path streamFile;

    bool streamed() const { return !streamFile.empty(); }
    std::int64_t frameCount() const { return frames; }
    /// Seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
    /// The audio device's buffer for this clip, made on first play (0 when none).
    unsigned backendBuffer = 0;

    /// Decodes a whole file; throws AssetError on a file that is not sound.
    static std::unique_ptr<AudioClip> Decode(const std::filesystem::path& file);
    /// Reads only the format and length of a file, to stream it; throws AssetError too.
    static std::unique_ptr<AudioClip> Stream(const std::filesystem::path& file);
    /// Stream for a sound longer than kStreamAfterSeconds, else Decode.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file);
};

}  // namespace engine
