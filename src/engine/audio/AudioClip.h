#pragma once
// A decoded sound (WAV or Ogg Vorbis through libsndfile), loaded once by
// resource path and cached: Resources::Load<AudioClip>("Sounds/UI/sfx_button").

#include <cstdint>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

class AudioClip : public Asset {
public:
    /// Interleaved 16-bit samples.
    std::vector<std::int16_t> samples;
    int channels = 1;
    int sampleRate = 44100;

    std::int64_t frameCount() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
    /// Seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
    /// The audio device's buffer for this clip, made on first play (0 when none).
    unsigned backendBuffer = 0;

    /// Decodes a whole file; throws AssetError on a file that is not sound.
    static std::unique_ptr<AudioClip> Decode(const std::filesystem::path& file);
};

}  // namespace engine
