/*
 * Opens sound files through libsndfile and turns them into clips. OpenChecked refuses a format the
 * engine does not take before anything is allocated for samples, and then the clip is either
 * decoded whole or given only its file path and format. Load picks between the two by length, and
 * the resource loader registered here goes through Load.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/LoadContext.h"

namespace engine {
namespace {

// a clip longer than this is not a game sound but a damaged or hostile file
constexpr sf_count_t kMaxFrames = 44100LL * 60 * 10;

// The value itself is unused: initialising it runs the registration at static initialisation,
// before any clip is asked for by path.
const bool clipLoaderRegistered = [] {
    Resources::RegisterLoader<AudioClip>(
        {".ogg", ".wav"},
        [](const std::filesystem::path& file, std::string_view path) -> std::unique_ptr<Asset> {
            // Load throws on a bad file, so a clip that failed to load is not named in the audio
            // record.
            std::unique_ptr<AudioClip> clip = AudioClip::Load(file);
            AudioSystem::NoteLoaded(path);  // its first play then records no new name
            return clip;
        });
    return true;
}();

// the open file and its checked format; throws AssetError
SNDFILE* OpenChecked(const std::filesystem::path& file, SF_INFO& info) {
    info = SF_INFO{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    // There is no handle to ask after a failed open, so a null one reads libsndfile's global
    // error.
    if (sf == nullptr) {
        throw AssetError("sound " + file.string() + ": " + sf_strerror(nullptr));
    }
    // The limit counts frames, not seconds: 26,460,000 frames are ten minutes at 44.1 kHz but
    // under 138 seconds at 192 kHz.
    if (info.channels < 1 || info.channels > 2 || info.frames < 0 || info.frames > kMaxFrames ||
        info.samplerate < 8000 || info.samplerate > 192000) {
        sf_close(sf);
        throw AssetError("sound " + file.string() + ": unsupported (channels " +
                         std::to_string(info.channels) + ", rate " +
                         std::to_string(info.samplerate) + ")");
    }
    return sf;
}

std::unique_ptr<AudioClip> ClipOf(const SF_INFO& info) {
    auto clip = std::make_unique<AudioClip>();
    clip->channels = info.channels;
    clip->sampleRate = info.samplerate;
    clip->frames = info.frames;
    return clip;
}

// decodes every frame of an open file and closes it
std::unique_ptr<AudioClip> DecodeOpen(SNDFILE* sf, const SF_INFO& info) {
    auto clip = ClipOf(info);
    clip->samples.resize(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(sf, clip->samples.data(), info.frames);
    sf_close(sf);
    // The header may promise more frames than could be decoded; trimming both the samples and the
    // count keeps length() equal to what really plays.
    clip->samples.resize(static_cast<size_t>(read * info.channels));
    clip->frames = read;
    return clip;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Decode(const std::filesystem::path& file) {
    SF_INFO info;
    SNDFILE* sf = OpenChecked(file, info);
    return DecodeOpen(sf, info);
}

std::unique_ptr<AudioClip> AudioClip::Stream(const std::filesystem::path& file) {
    SF_INFO info;
    sf_close(OpenChecked(file, info));
    auto clip = ClipOf(info);
    clip->streamFile = file;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    SF_INFO info;
    SNDFILE* sf = OpenChecked(file, info);
    // At 44.1 kHz this is 352,800 frames; a sound of exactly that many is still decoded whole.
    const auto streamAfter = static_cast<sf_count_t>(kStreamAfterSeconds * info.samplerate);
    if (info.frames <= streamAfter) {
        return DecodeOpen(sf, info);
    }
    sf_close(sf);
    auto clip = ClipOf(info);
    clip->streamFile = file;
    return clip;
}

}  // namespace engine
