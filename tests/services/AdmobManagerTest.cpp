// The ads manager over the advertising stand-in: the retry sequence of the
// rewarded video, ShowAd's wait in real time, rewards and closes, the sound
// while an advert plays, and the interstitials of the two sources.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "services/AdmobIds.h"
#include "services/AdmobManager.h"
#include "support/AdsFixture.h"
#include "support/AssetFolder.h"
#include "support/ToneFile.h"

using engine::AudioListener;
using engine::PlayerPrefs;
using engine::Time;
using platform::AdsSettings;
using platform::MobileAds;
using Format = platform::FullScreenAd::Format;

namespace {

class AdmobManagerTest : public testing_support::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        StartServices();
    }
    /// The manager, created with these settings in place (its first loads use them).
    AdmobManager* Make(const AdsSettings& settings) {
        Ads().SetSettings(settings);
        return AdmobManager::GetSharedInstance();
    }
    static std::vector<MobileAds::LoadRecord> Loads(Format format) {
        std::vector<MobileAds::LoadRecord> out;
        for (const auto& r : Ads().loads()) {
            if (r.format == format) {
                out.push_back(r);
            }
        }
        return out;
    }
    static AudioManager* Audio() { return AudioManager::GetSharedInstance(); }
    /// A fresh world and fresh services, the preferences kept.
    void Restart() {
        ResetAll();
        StartServices();
    }

    // what ShowAd reported, and when
    struct Outcome {
        int completed = 0;
        int closed = 0;
        int failed = 0;
        double failedAt = -1.0;
    };
    void ShowAd(AdmobManager* m, Outcome& o) {
        m->ShowAd([&o] { ++o.completed; }, [&o] { ++o.closed; },
                  [&o] {
                      ++o.failed;
                      o.failedAt = Time::unscaledTime();
                  });
    }
};

// Loads never fill; each retry waits in game time, counted from the failure,
// which comes one frame after its load.
class RetrySequenceTest : public AdmobManagerTest,
                          public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        StartServices(GetParam());
    }
};

TEST_P(RetrySequenceTest, FailedVideoLoadsAlternateSourcesWithGrowingDelays) {
    const AdmobIds ids = AdmobIds::ForPlatform(GetParam());
    AdmobManager* m = Make(Settings(0.0f, 0.0f));
    EXPECT_EQ(m->amPlacementId, ids.amPlacementId);
    RunSeconds(45.0);
    const auto loads = Loads(Format::Rewarded);
    ASSERT_EQ(loads.size(), 5u);
    struct Step {
        std::string unit;
        double delay;  // after the previous load's failure
    };
    const Step expected[] = {{ids.amPlacementId, 0.0},
                             {ids.amPlacementId, 0.1},
                             {ids.placementId, 5.1},
                             {ids.amPlacementId, 10.1},
                             {ids.placementId, 15.1}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(loads[i].adUnitId, expected[i].unit) << "load " << i;
        if (i > 0) {
            const double afterFailure = loads[i].gameTime - (loads[i - 1].gameTime + kDt);
            EXPECT_NEAR(afterFailure, expected[i].delay, 1.5 * kDt) << "load " << i;
        }
    }
    // the sixth load waits 20.1 s, past the end of the run
    EXPECT_FLOAT_EQ(m->_loadDelay, 25.1f);
}

INSTANTIATE_TEST_SUITE_P(Platforms, RetrySequenceTest,
                         ::testing::Values("android", "ios", "desktop"));

TEST_F(AdmobManagerTest, EveryPlatformHasIdsOfItsOwn) {
    std::set<std::string> all;
    for (const char* platform : {"android", "ios", "desktop"}) {
        const AdmobIds ids = AdmobIds::ForPlatform(platform);
        for (const std::string& id : {ids.appId, ids.placementId, ids.amPlacementId,
                                      ids.interstitialPlacementId, ids.amInterstitialPlacementId}) {
            EXPECT_FALSE(id.empty()) << platform;
            all.insert(id);
        }
    }
    EXPECT_EQ(all.size(), 15u);
}

TEST_F(AdmobManagerTest, AfterAVideoClosesTheRetriesStartAgainFromNoDelay) {
    const AdmobIds ids = AdmobIds::ForPlatform("android");
    // the ad-manager unit never fills, the plain one does: am, am after 0.1 s, plain after 5.1 s
    AdsSettings s = Settings(1.0f, 0.0f);
    s.unitFillRates[ids.amPlacementId] = 0.0f;
    s.closeAtOnce = true;
    AdmobManager* m = Make(s);
    ASSERT_TRUE(RunUntil([m] { return m->_rewardBasedVideo->IsLoaded(); }, 6.0));
    EXPECT_EQ(Loads(Format::Rewarded).back().adUnitId, ids.placementId);
    EXPECT_FLOAT_EQ(m->_loadDelay, 10.1f);

    s.fillRate = 0.0f;  // from now on nothing fills
    Ads().SetSettings(s);
    Outcome o;
    ShowAd(m, o);
    ASSERT_TRUE(RunUntil([&o] { return o.closed == 1; }, 1.0));
    // the close itself asks for the ad-manager unit
    const size_t before = Loads(Format::Rewarded).size() - 1;
    EXPECT_EQ(Loads(Format::Rewarded)[before].gameTime, Time::time());
    RunSeconds(20.0);
    const auto loads = Loads(Format::Rewarded);
    ASSERT_EQ(loads.size(), before + 4);
    const std::string units[] = {ids.amPlacementId, ids.amPlacementId, ids.placementId,
                                 ids.amPlacementId};
    const double delays[] = {0.0, 0.0, 5.0, 10.0};
    for (size_t k = 0; k < 4; ++k) {
        const auto& load = loads[before + k];
        EXPECT_EQ(load.adUnitId, units[k]) << "load " << k << " after the close";
        if (k > 0) {
            const double afterFailure = load.gameTime - (loads[before + k - 1].gameTime + kDt);
            EXPECT_NEAR(afterFailure, delays[k], 1.5 * kDt) << "load " << k << " after the close";
        }
    }
}

TEST_F(AdmobManagerTest, ShowAdShowsAVideoThatLoadsAtTheNextCheck) {
    AdmobManager* m = Make(Settings(1.0f, 1.3f));
    Outcome o;
    ShowAd(m, o);
    ASSERT_TRUE(RunUntil([] { return Ads().overlay() != nullptr; }, 2.0));
    // loaded at 1.3 s; the checks come every 0.1 s, each on the frame after it is due
    EXPECT_GE(Time::unscaledTime(), 1.3);
    EXPECT_LE(Time::unscaledTime(), 1.4 + 2 * kDt);
    EXPECT_EQ(Ads().showingAdUnitId(), m->amPlacementId);
    EXPECT_EQ(o.failed, 0);
}

TEST_F(AdmobManagerTest, ShowAdFailsAfterFiveRealSecondsAlsoWhileTheGameIsPaused) {
    AdmobManager* m = Make(Settings(0.0f, 0.0f));
    RunFrames(1, kDt);
    Time::SetTimeScale(0.0f);  // the shield offer pauses the ride while it asks
    const double asked = Time::unscaledTime();
    Outcome o;
    ShowAd(m, o);
    RunSeconds(4.8);
    EXPECT_EQ(o.failed, 0);
    RunSeconds(0.6);
    EXPECT_EQ(o.failed, 1);
    EXPECT_NEAR(o.failedAt - asked, 5.0, 0.2);
    EXPECT_EQ(o.completed + o.closed, 0);
    EXPECT_EQ(Ads().overlay(), nullptr);
    // the retry waits in game time: none while the game is paused
    EXPECT_EQ(Loads(Format::Rewarded).size(), 1u);
}

TEST_F(AdmobManagerTest, TheRewardComesOnlyWhenTheCountdownEnds) {
    struct Case {
        double closeAfter;  // seconds after the video opens
        int completed;
    };
    for (const Case c : {Case{1.0, 0}, Case{2.2, 1}}) {
        AdsSettings s = Settings(1.0f, 0.0f);
        s.rewardedSeconds = 2.0f;
        AdmobManager* m = Make(s);
        RunFrames(2, kDt);
        Outcome o;
        ShowAd(m, o);
        ASSERT_TRUE(RunUntil([] { return Ads().overlay() != nullptr; }, 0.5));
        RunSeconds(c.closeAfter);
        EXPECT_EQ(o.completed, c.completed) << "closed after " << c.closeAfter << " s";
        ClickClose();
        RunFrames(2, kDt);
        EXPECT_EQ(o.completed, c.completed) << "closed after " << c.closeAfter << " s";
        EXPECT_EQ(o.closed, 1) << "closed after " << c.closeAfter << " s";
        EXPECT_EQ(o.failed, 0);
        Restart();  // a fresh manager for the next case
    }
}

TEST_F(AdmobManagerTest, SoundGoesOffWhileAnAdvertPlaysAndBack01sAfterItCloses) {
    struct Case {
        bool sfxMuted;
        bool bgmMuted;
    };
    engine_test::AssetFolder assets;
    testing_support::WriteTone(assets.root() / "Sounds/BGM/BGM_Main.wav", 2.0f);
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        PlayerPrefs::SetInt("IsSfxMute", c.sfxMuted ? 1 : 0);
        PlayerPrefs::SetInt("IsBgmMute", c.bgmMuted ? 1 : 0);
        AudioListener::Reset();
        Audio()->AddBgmAudioClip("Sounds/BGM/BGM_Main", true);
        RunFrames(1, kDt);  // the sound service applies the stored switches
        Audio()->PlayBGM(0, 1.0f);
        const float listener = AudioListener::volume();
        EXPECT_FLOAT_EQ(listener, c.sfxMuted ? 0.0f : 1.0f);

        AdsSettings s = Settings(1.0f, 0.0f);
        s.rewardedSeconds = 0.5f;
        AdmobManager* m = Make(s);
        RunFrames(2, kDt);
        Outcome o;
        ShowAd(m, o);
        ASSERT_TRUE(RunUntil([] { return Ads().overlay() != nullptr; }, 0.5));
        EXPECT_FLOAT_EQ(Audio()->_bgmVolume, 0.0f);
        EXPECT_FLOAT_EQ(Audio()->bgmSources()[0]->volume, 0.0f);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
        RunSeconds(0.6);
        ClickClose();
        EXPECT_EQ(o.closed, 1);
        EXPECT_FLOAT_EQ(Audio()->_bgmVolume, 0.0f);  // not yet: 0.1 s of game time
        RunSeconds(0.12);
        EXPECT_FLOAT_EQ(Audio()->_bgmVolume, 1.0f);
        EXPECT_FLOAT_EQ(Audio()->bgmSources()[0]->volume, 1.0f);
        EXPECT_FLOAT_EQ(AudioListener::volume(), listener);  // muted effects stay muted
        EXPECT_EQ(Audio()->bgmSources()[0]->mute, c.bgmMuted);
        Restart();
    }
}

TEST_F(AdmobManagerTest, InterstitialsPreferTheAdManagerSourceAndCloseOnce) {
    AdsSettings s = Settings(1.0f, 0.0f);
    s.interstitialSeconds = 0.5f;
    AdmobManager* m = Make(s);
    RunFrames(2, kDt);
    ASSERT_TRUE(m->amInterstitial->IsLoaded());
    ASSERT_TRUE(m->_interstitial->IsLoaded());

    int first = 0;
    m->ShowInterstitial([&first] { ++first; });
    EXPECT_EQ(Ads().showingAdUnitId(), m->amInterstitialPlacementId);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    RunSeconds(0.6);
    EXPECT_EQ(first, 0);
    ClickClose();
    EXPECT_EQ(first, 1);
    // the closed source loads a new interstitial; the callback never runs again
    const auto loads = Loads(Format::Interstitial);
    EXPECT_EQ(loads.back().adUnitId, m->amInterstitialPlacementId);
    EXPECT_EQ(loads.size(), 3u);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);

    int second = 0;
    m->ShowInterstitial([&second] { ++second; });
    EXPECT_EQ(Ads().showingAdUnitId(), m->amInterstitialPlacementId);  // the new one
    RunSeconds(0.6);
    ClickClose();
    RunSeconds(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdmobManagerTest, WithoutInterstitialsTheCallbackRunsAtOnceAndNoLoadIsRetried) {
    AdmobManager* m = Make(Settings(0.0f, 0.0f));
    RunFrames(2, kDt);
    Audio()->SetBgmVolume(0.6f);
    int ran = 0;
    m->ShowInterstitial([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Ads().overlay(), nullptr);
    EXPECT_FLOAT_EQ(Audio()->_bgmVolume, 0.6f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    RunSeconds(30.0);
    EXPECT_EQ(Loads(Format::Interstitial).size(), 2u);  // one per source, never again

    // with only the plain source loaded, it is the one shown
    AdsSettings plain = Settings(1.0f, 0.0f);
    plain.unitFillRates[m->amInterstitialPlacementId] = 0.0f;
    Restart();
    m = Make(plain);
    RunFrames(2, kDt);
    m->ShowInterstitial([] {});
    EXPECT_EQ(Ads().showingAdUnitId(), m->interstitialPlacementId);
}

}  // namespace
