// Sources on the silent null device and on OpenAL Soft's null driver: what
// plays, overlapping one-shots, loops, the pitch-0 hold and the listener.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlBackend.h"
#include "support/AssetFolder.h"

#include <AL/al.h>
#include "support/ToneFile.h"
#include "support/WorldFixture.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::AudioSystem;

namespace {

// Gives each test a speaker on the null backend and two generated clips, a 1 s tone and a 0.2 s
// blip, loaded under the names that TakePlayed reports. Most tests move audio time themselves
// through Advance, so their numbers do not depend on the wall clock.
class AudioSourceTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Chosen anew for each test, because the OpenAL test below puts another backend into the
        // same system.
        AudioSystem::Get().UseBackend(std::make_unique<engine::NullAudioBackend>());
        AudioSystem::Get().Reset();
        std::filesystem::create_directories(assets.root() / "Sounds");
        testing_support::WriteTone(assets.root() / "Sounds/tone.wav", 1.0f);
        testing_support::WriteTone(assets.root() / "Sounds/blip.wav", 0.2f);
        tone = engine::Resources::Load<AudioClip>("Sounds/tone");
        blip = engine::Resources::Load<AudioClip>("Sounds/blip");
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null clip.
        ASSERT_NE(tone, nullptr);
        ASSERT_NE(blip, nullptr);
        source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        AudioSystem::Get().Reset();
        WorldFixture::TearDown();
    }
    // Feeds the audio system steps of 10 ms. The step count is rounded because a float product can
    // land just under a whole number and truncation would then lose a step; 0.3 s gives 30
    // updates.
    static void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) {
            AudioSystem::Get().Update(0.01f);
        }
    }
    engine_test::AssetFolder assets;
    AudioClip* tone = nullptr;
    AudioClip* blip = nullptr;
    // Borrowed from its game object, so it must not be touched once that object has been destroyed
    // and a frame has run.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ClipsDecodeOnceAndEveryPlayIsRecorded) {
    EXPECT_NEAR(tone->length(), 1.0f, 1e-3f);
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/tone"), tone) << "cached";
    source->clip = tone;
    source->Play();
    source->PlayOneShot(blip);
    source->PlayOneShot(blip);
    EXPECT_EQ(AudioSystem::Get().TakePlayed(),
              (std::vector<std::string>{"Sounds/tone", "Sounds/blip", "Sounds/blip"}));
    EXPECT_EQ(AudioSystem::Get().voiceCount(), 3u) << "one-shots overlap";
    // 0.3 s outlasts both 0.2 s one-shots but not the 1 s tone. The next 0.8 s bring the total to
    // 1.1 s, past the tone's end.
    Advance(0.3f);
    EXPECT_EQ(AudioSystem::Get().voiceCount(), 1u) << "the short one-shots ended";
    Advance(0.8f);
    EXPECT_FALSE(source->isPlaying()) << "a clip without loop ends";
}

TEST_F(AudioSourceTest, TheRecordNamesOnlyClipsPlayedNotEveryClipLoaded) {
    // both clips were named when they loaded, the tone first
    source->PlayOneShot(blip);
    EXPECT_EQ(AudioSystem::Get().TakePlayed(), (std::vector<std::string>{"Sounds/blip"}));
    EXPECT_TRUE(AudioSystem::Get().TakePlayed().empty()) << "taken";
}

TEST_F(AudioSourceTest, PitchZeroHoldsThePositionAndAPitchAboveZeroResumesFromThere) {
    source->clip = tone;
    source->loop = true;
    source->Play();
    Advance(0.4f);
    // Read back instead of assumed to be 0.4, because the check after the hold compares for
    // equality while this one allows for drift.
    const float held = source->time();
    EXPECT_NEAR(held, 0.4f, 0.02f);
    source->pitch = 0.0f;
    Advance(2.0f);
    EXPECT_FLOAT_EQ(source->time(), held);
    EXPECT_TRUE(source->isPlaying()) << "held, not stopped";
    source->pitch = 1.0f;
    Advance(0.2f);
    EXPECT_NEAR(source->time(), held + 0.2f, 0.02f);
    // 0.4 s before the hold, 0.2 s after it and 0.6 s now make 1.2 s of playing; less the clip's
    // length of 1 s, that leaves 0.2 s.
    Advance(0.6f);
    EXPECT_NEAR(source->time(), 0.2f, 0.02f) << "a loop wraps";
}

TEST_F(AudioSourceTest, TheListenerPauseHoldsOnlySourcesThatDoNotIgnoreIt) {
    auto* music = engine::GameObject::Create("Music")->AddComponent<AudioSource>();
    music->clip = tone;
    music->loop = true;
    music->ignoreListenerPause = true;
    music->ignoreListenerVolume = true;
    source->clip = tone;
    source->loop = true;
    music->Play();
    source->Play();
    // Set before the first update, so the source that obeys the pause has not moved at all and its
    // time can be compared with exactly 0.
    AudioListener::SetPause(true);
    AudioListener::SetVolume(0.0f);
    Advance(0.5f);
    EXPECT_NEAR(music->time(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_FLOAT_EQ(music->EffectiveGain(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(source->EffectiveGain(1.0f), 0.0f);
    source->mute = false;
    // Mute wins over ignoreListenerVolume: that flag lifts the listener's volume of 0, not the
    // source's own mute.
    music->mute = true;
    EXPECT_FLOAT_EQ(music->EffectiveGain(1.0f), 0.0f);
}

TEST_F(AudioSourceTest, LinearRolloffFadesBetweenMinimumAndMaximumDistance) {
    source->spatialBlend = 1.0f;
    source->rolloffMode = AudioSource::Rolloff::Linear;
    source->minDistance = 5.0f;
    source->maxDistance = 25.0f;
    // Gain is 1 up to the minimum distance and 0 from the maximum on, with a straight line
    // between: at 15 it is (25 - 15) / (25 - 5) = 0.5. The cases 0 and 40 check that the line is
    // clamped at both ends.
    const std::pair<float, float> cases[] = {{0, 1}, {5, 1}, {15, 0.5f}, {25, 0}, {40, 0}};
    for (const auto& [distance, gain] : cases) {
        source->transform()->localPosition = {0, 0, distance};
        EXPECT_NEAR(source->EffectiveGain(1.0f), gain, 1e-4f) << distance;
    }
}

TEST_F(AudioSourceTest, DestroyingASourceEndsItsVoices) {
    source->clip = tone;
    source->Play();
    engine::GameObject::Destroy(source->gameObject());
    // Destroy takes effect at the end of a frame, so one has to run before the voices can be
    // counted.
    RunFrames(1);
    EXPECT_EQ(AudioSystem::Get().voiceCount(), 0u);
}

// What OpenAL Soft does with a zero pitch, on its null driver: the source is
// held by pausing it, so its device offset stays where it was either way.
TEST_F(AudioSourceTest, OnOpenAlAHeldSourceKeepsItsDeviceOffset) {
    // OpenAL Soft reads this variable when it starts up, so it has to be set before Open.
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto al = engine::OpenAlBackend::Open();
    if (!al) {
        GTEST_SKIP() << "OpenAL Soft's null driver did not open";
    }
    // Taken before the move, which leaves al empty. The audio system owns the backend from then
    // on, so this pointer is good until another backend is put in.
    engine::OpenAlBackend* device = al.get();
    AudioSystem::Get().UseBackend(std::move(al));
    source->clip = tone;
    source->loop = true;
    source->Play();
    // The null driver plays against real time, so this test sleeps where the others call Advance.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    source->pitch = 0.0f;
    // A step of zero length passes the new pitch on to the backend without adding any audio time.
    AudioSystem::Get().Update(0.0f);
    const unsigned voice = 1;  // the first AL source name
    const float atHold = device->DeviceOffset(voice);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FLOAT_EQ(device->DeviceOffset(voice), atHold);
    source->pitch = 1.0f;
    AudioSystem::Get().Update(0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A lower bound, since sleeping is not exact. About 0.35 s of the 1 s tone has played by now,
    // so the loop has not wrapped back below the held offset.
    EXPECT_GE(device->DeviceOffset(voice), atHold);
    AudioSystem::Get().Reset();
    AudioSystem::Get().UseBackend(std::make_unique<engine::NullAudioBackend>());
}

}  // namespace

namespace {

// Records what OpenAL Soft itself does with AL_PITCH 0 on a playing source, the
// reason the backend holds voices by pausing them rather than by pitch.
TEST(OpenAlZeroPitchTest, ZeroPitchIsAcceptedAndNegativePitchRefused) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Opened for its AL context, which the raw calls below work on; al therefore has to live until
    // the source is deleted.
    auto al = engine::OpenAlBackend::Open();
    if (!al) {
        GTEST_SKIP() << "OpenAL Soft's null driver did not open";
    }
    ALuint source = 0;
    alGenSources(1, &source);
    // alGetError clears the error it returns, so this drops anything left over and the next check
    // sees the result of alSourcef alone.
    alGetError();
    alSourcef(source, AL_PITCH, 0.0f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "a zero pitch is accepted";
    alSourcef(source, AL_PITCH, -1.0f);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE) << "a negative pitch is refused";
    alDeleteSources(1, &source);
}

}  // namespace
