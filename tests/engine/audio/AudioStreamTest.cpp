// Music that streams from its file: which clips stream, the reader's pieces
// (from any position, wrapping without a gap when looping) and a streamed voice
// on OpenAL Soft's null driver that keeps its queue full past the clip's end.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStreamReader.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/LoadContext.h"
#include "support/AssetFolder.h"
#include "support/ToneFile.h"

#include <AL/al.h>

using engine::AudioClip;
using engine::AudioStreamReader;

namespace {

class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        shortTone = assets.root() / "short.wav";
        testing_support::WriteTone(shortTone, 0.1f);
        whole = AudioClip::Decode(shortTone);
    }
    engine_test::AssetFolder assets;
    std::filesystem::path shortTone;
    std::unique_ptr<AudioClip> whole;
};

TEST_F(AudioStreamTest, OnlyLongSoundsStreamAndKeepTheirLength) {
    const auto longTone = assets.root() / "long.wav";
    testing_support::WriteTone(longTone, AudioClip::kStreamAfterSeconds + 0.5f);
    const auto loaded = AudioClip::Load(longTone);
    EXPECT_TRUE(loaded->streamed());
    EXPECT_TRUE(loaded->samples.empty()) << "a streamed clip holds no decoded sound";
    EXPECT_EQ(loaded->frameCount(), AudioClip::Decode(longTone)->frameCount());
    EXPECT_FALSE(AudioClip::Load(shortTone)->streamed());

    // the length an Ogg file states is the length it decodes to
    const auto music = std::filesystem::path(VONDREL_ASSETS_DIR) / "Sounds/BGM/BGM_Game.ogg";
    const auto streamedMusic = AudioClip::Load(music);
    EXPECT_TRUE(streamedMusic->streamed());
    EXPECT_EQ(streamedMusic->frameCount(), AudioClip::Decode(music)->frameCount());
    EXPECT_THROW(AudioClip::Stream(assets.root() / "missing.ogg"), engine::AssetError);
}

TEST_F(AudioStreamTest, PiecesFollowTheFileFromAnyStartAndWrapWhenLooping) {
    const auto frames = whole->frameCount();
    struct Case {
        std::int64_t start;
        bool loop;
        size_t asked;
        std::int64_t expected;  // frames given
    };
    const Case cases[] = {
        {0, false, 1000, 1000},           {0, true, 5000, 5000},  // wraps twice within one piece
        {700, true, 5000, 5000},           // from the middle, round to the start
        {700, false, 5000, frames - 700},  // ends at the file's end
        {frames + 50, false, 100, 0},      // a start past the end is the end
    };
    for (const Case& c : cases) {
        AudioStreamReader reader(shortTone, c.start);
        ASSERT_TRUE(reader.isOpen());
        std::vector<std::int16_t> piece(c.asked, 0);
        const std::int64_t got = reader.Read(piece, c.loop);
        EXPECT_EQ(got, c.expected) << "start " << c.start;
        const std::int64_t from = std::min(c.start, frames);
        for (std::int64_t i = 0; i < got; ++i) {
            ASSERT_EQ(piece[static_cast<size_t>(i)],
                      whole->samples[static_cast<size_t>((from + i) % frames)])
                << "start " << c.start << ", frame " << i;
        }
        EXPECT_EQ(reader.ended(), !c.loop && got < static_cast<std::int64_t>(c.asked));
    }
}

TEST_F(AudioStreamTest, OnOpenAlAStreamedLoopKeepsPlayingAndAnEndedOneStops) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto al = engine::OpenAlBackend::Open();
    if (!al) {
        GTEST_SKIP() << "OpenAL Soft's null driver did not open";
    }
    auto clip = AudioClip::Stream(shortTone);
    const unsigned looping = al->StartVoice(*clip, true, 0.0f);
    const unsigned once = al->StartVoice(*clip, false, 0.0f);
    ASSERT_NE(looping, 0u);
    ASSERT_NE(once, 0u);
    // the queue holds about 1.5 s: waiting past it makes the feeder refill it
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    ALint state = 0;
    ALint queued = 0;
    alGetSourcei(looping, AL_SOURCE_STATE, &state);
    alGetSourcei(looping, AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(state, AL_PLAYING);
    EXPECT_EQ(queued, engine::OpenAlBackend::kStreamBuffers);
    alGetSourcei(once, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED) << "a clip that does not loop ends";
    al->StopVoice(looping);
    al->StopVoice(once);
    EXPECT_EQ(alIsSource(looping), AL_FALSE);
}

}  // namespace
