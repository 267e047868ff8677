#include "engine/audio/AudioStreamReader.h"

#include <sndfile.h>

#include <algorithm>

namespace engine {

AudioStreamReader::AudioStreamReader(const std::filesystem::path& file, std::int64_t start) {
    SF_INFO info{};
    file_ = sf_open(file.c_str(), SFM_READ, &info);
    if (file_ == nullptr) {
        return;
    }
    if (info.channels < 1 || info.channels > 2) {
        sf_close(file_);
        file_ = nullptr;
        return;
    }
    channels_ = info.channels;
    sampleRate_ = info.samplerate;
    const sf_count_t at = std::clamp<sf_count_t>(start, 0, info.frames);
    if (at > 0 && sf_seek(file_, at, SEEK_SET) < 0) {
        sf_close(file_);
        file_ = nullptr;
    }
}

AudioStreamReader::~AudioStreamReader() {
    if (file_ != nullptr) {
        sf_close(file_);
    }
}

std::int64_t AudioStreamReader::Read(std::span<std::int16_t> out, bool loop) {
    const auto wanted = static_cast<sf_count_t>(out.size() / static_cast<size_t>(channels_));
    sf_count_t done = 0;
    bool wrapped = false;
    while (file_ != nullptr && !ended_ && done < wanted) {
        const sf_count_t got = sf_readf_short(file_, out.data() + done * channels_, wanted - done);
        done += got;
        if (done == wanted) {
            break;
        }
        // the end of the file: a loop goes on from the first frame in the same buffer,
        // so the device never hears a gap; an empty file must not spin
        if (!loop || (got == 0 && wrapped) || sf_seek(file_, 0, SEEK_SET) < 0) {
            ended_ = true;
            break;
        }
        wrapped = got == 0;
    }
    return done;
}

}  // namespace engine
