// The sound service on the silent device: mute switches kept in preferences,
// music tracks by index, pause by pitch, volume and fades, overlapping effects.

#include <gtest/gtest.h>

#include <unistd.h>

#include "app/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "support/AssetFolder.h"
#include "support/ToneFile.h"
#include "support/WorldFixture.h"

using engine::AudioSource;
using engine::AudioSystem;
using engine::PlayerPrefs;

namespace {

// Gives each test its own preferences folder, headless audio and three short tone files to play.
class AudioManagerTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Debug::SetQuiet(true);
        prefsDir = std::filesystem::temp_directory_path() /
                   ("vondrel-audio-" + std::to_string(::getpid()));
        // The process id keeps parallel runs apart. A folder left by an earlier process with the
        // same id is removed before Open could pick up its mute switches.
        std::filesystem::remove_all(prefsDir);
        PlayerPrefs::Open(prefsDir);
        // the headless subsystems: audio advances at the end of every frame
        engine::Application::StartSubsystems(engine::LaunchOptions{.headless = true});
        AudioSystem::Get().Reset();
        testing_support::WriteTone(assets.root() / "Sounds/BGM/BGM_Main.wav", 2.0f);
        testing_support::WriteTone(assets.root() / "Sounds/BGM/BGM_Game.wav", 2.0f);
        testing_support::WriteTone(assets.root() / "Sounds/UI/sfx_button.wav", 0.3f);
    }
    void TearDown() override {
        AudioSystem::Get().Reset();
        // The world is torn down while the subsystems and preferences are still open, and the
        // preferences close before their folder is deleted.
        WorldFixture::TearDown();
        engine::Application::StopSubsystems();
        PlayerPrefs::Close();
        std::filesystem::remove_all(prefsDir);
        engine::Debug::SetQuiet(false);
    }
    // BGM_Main becomes track 0 and BGM_Game track 1, the indices the tests use. A test that needs
    // a stored mute switch must set it before calling this.
    AudioManager* MakeManager() {
        AudioManager* m = AudioManager::GetSharedInstance();
        m->AddBgmAudioClip("Sounds/BGM/BGM_Main", true);
        m->AddBgmAudioClip("Sounds/BGM/BGM_Game", true);
        RunFrames(1);  // Start applies the stored effects switch
        return m;
    }
    // Valid for 0 and 1 once MakeManager has run; the index is not checked here.
    AudioSource* Track(int i) { return AudioManager::GetSharedInstance()->bgmSources()[i]; }

    engine_test::AssetFolder assets;
    std::filesystem::path prefsDir;
};

TEST_F(AudioManagerTest, EffectsMutedAtStartStaySilentWhileMusicPlays) {
    PlayerPrefs::SetInt("IsSfxMute", 1);
    AudioManager* m = MakeManager();
    m->PlayBGM(0, 1.0f);
    m->PlaySimpleSound("Sounds/UI/sfx_button", 1.0f, false);
    // Silence is measured as the gain that results, while the music keeps a gain of 1. That shows
    // the effects switch leaves the music alone.
    EXPECT_FLOAT_EQ(m->effectSource()->EffectiveGain(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Track(0)->EffectiveGain(1.0f), 1.0f);
    EXPECT_TRUE(Track(0)->isPlaying());
}

TEST_F(AudioManagerTest, AMutedMenuTrackBecomesAudibleAtOnce) {
    PlayerPrefs::SetInt("IsBgmMute", 1);
    AudioManager* m = MakeManager();
    m->PlayBGM(0, 1.0f);
    // A muted track still runs, so clearing the mute is enough to hear it and no second PlayBGM is
    // needed.
    EXPECT_TRUE(Track(0)->isPlaying());
    EXPECT_TRUE(Track(0)->mute);
    m->SetMute(false);
    EXPECT_FALSE(Track(0)->mute);
    EXPECT_EQ(PlayerPrefs::GetInt("IsBgmMute"), 0);
}

TEST_F(AudioManagerTest, PlayingTheCurrentTrackDoesNotRestartItAndAnotherTrackReplacesIt) {
    AudioManager* m = MakeManager();
    m->PlayBGM(1, 1.0f);
    // About half a second at 60 frames a second, so the 0.4 below leaves some room for the start.
    RunFrames(30);
    const float t = Track(1)->time();
    EXPECT_GT(t, 0.4f);
    m->PlayBGM(1, 1.0f);
    // No frame has passed since t was taken, so a restart would show as a time back at 0.
    EXPECT_FLOAT_EQ(Track(1)->time(), t);
    m->PlayBGM(0, 1.0f);
    EXPECT_FALSE(Track(1)->isPlaying());
    EXPECT_TRUE(Track(0)->isPlaying());
    EXPECT_EQ(m->GetPlayingBgmIndex(), 0);
    m->PlayBGM(5, 1.0f);  // beyond the registered tracks: nothing
    EXPECT_EQ(m->GetPlayingBgmIndex(), 0);
}

TEST_F(AudioManagerTest, PauseThenResumeContinuesWhereTheTrackWas) {
    AudioManager* m = MakeManager();
    m->PlayBGM(0, 1.0f);
    RunFrames(30);
    m->PauseBGM();
    const float held = Track(0)->time();
    // A track that still ran would move on by about a second here.
    RunFrames(60);
    EXPECT_FLOAT_EQ(Track(0)->time(), held);
    m->ResumeBGM();
    RunFrames(6);
    // Six frames are 0.1 seconds, and the tolerance of 0.02 is a little more than one frame.
    EXPECT_NEAR(Track(0)->time(), held + 0.1f, 0.02f);
}

TEST_F(AudioManagerTest, MusicVolumeAppliesNowAndToTracksStartedLater) {
    AudioManager* m = MakeManager();
    m->PlayBGM(0, 1.0f);
    m->SetBgmVolume(0.0f);
    EXPECT_FLOAT_EQ(Track(0)->EffectiveGain(1.0f), 0.0f);
    m->PlayBGM(1, 1.0f);
    // Full volume was asked for, yet the result is 0: the music volume set earlier is remembered
    // and not just written to the track playing at the time.
    EXPECT_FLOAT_EQ(Track(1)->volume, 0.0f);
    m->SetBgmVolume(1.0f);
    EXPECT_FLOAT_EQ(Track(1)->volume, 1.0f);
}

TEST_F(AudioManagerTest, FadesReachTheirTargetExactlyAndAZeroFadeIsImmediate) {
    AudioManager* m = MakeManager();
    m->PlayBGM(0, 1.0f);
    // Checked without running a frame, since a fade of zero seconds has to land within the call.
    m->FadeBgm(0, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Track(0)->volume, 0.0f);
    m->FadeBgm(0, 0.8f, 0.5f);
    RunFrames(15);
    // 15 frames are 0.25 of the 0.5 seconds, so the fade from 0 to 0.8 is halfway, at 0.4. The 30
    // frames after that run past its end, where the volume must stop at 0.8 and not overshoot.
    EXPECT_NEAR(Track(0)->volume, 0.4f, 0.05f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(Track(0)->volume, 0.8f);
}

TEST_F(AudioManagerTest, EffectsOverlapAndTheLatestVolumeAppliesToTheSharedSource) {
    AudioManager* m = MakeManager();
    // Discards what was recorded so far, so the count below covers only the three calls that
    // follow.
    AudioSystem::Get().TakePlayed();
    m->PlaySimpleSound("Sounds/UI/sfx_button", 1.0f, false);
    m->PlaySimpleSound("Sounds/UI/sfx_button", 0.5f, false);
    m->PlaySimpleSound("Sounds/UI/does_not_exist", 1.0f, false);
    EXPECT_EQ(AudioSystem::Get().TakePlayed().size(), 2u);
    EXPECT_TRUE(m->effectSource()->isPlaying());
    // The 0.5 comes from the second call. The third asked for 1.0 but had no clip, so it must
    // leave the shared source untouched.
    EXPECT_FLOAT_EQ(m->effectSource()->volume, 0.5f);
}

TEST_F(AudioManagerTest, KeyedSourcesWithoutAClipLogAndDoNothing) {
    AudioManager* m = MakeManager();
    m->Add2DAudioClip("Sounds/none", "ghost", 1.0f, false);
    // The key was added but its file does not exist, so a caller has to be ready for a null
    // source.
    EXPECT_EQ(m->PlayAudioSource("ghost"), nullptr);
    EXPECT_FALSE(m->GetIsAudioSourcePlaying("ghost"));
    m->Add2DAudioClip("Sounds/UI/sfx_button", "click", 1.0f, false);
    EXPECT_NE(m->PlayAudioSource("click"), nullptr);
    EXPECT_TRUE(m->GetIsAudioSourcePlaying("click"));
}

TEST_F(AudioManagerTest, ADestroyedManagerIsRecreatedEmpty) {
    AudioManager* m = MakeManager();
    engine::GameObject::Destroy(m->gameObject());
    // Lets the destruction take effect before the instance is asked for again. From here on m must
    // not be used.
    RunFrames(1);
    AudioManager* fresh = AudioManager::GetSharedInstance();
    // The tracks do not carry over, so whoever needs music has to register it with the new
    // manager.
    EXPECT_TRUE(fresh->bgmSources().empty());
}

}  // namespace
