#pragma once
// The ads manager: the one component that talks to the advertising service
// (src/platform/ads, a stand-in for a mobile advertising SDK). It keeps one
// rewarded video and two interstitials loaded, from two sources of the same
// service: the ad-manager source (fields prefixed "am") and the plain source as
// the fallback. It shows an interstitial when the result screen asks and a
// rewarded video when the menu's advert button or the shield offer asks,
// reports the outcome through callbacks, silences the game while an advert
// plays and brings the sound back 0.1 s after it closes.
//
// Created on first use by GetSharedInstance() (the app root asks at start-up) on
// an object of its own that survives every scene load; never destroyed in a run.
//
// A failed rewarded-video load is retried for ever, alternating the two
// sources, each delay 5 s longer than the one before: after start-up the
// ad-manager unit again after 0.1 s, then the plain unit after 5.1 s, the
// ad-manager unit after 10.1 s... After a video closes the delays start again
// from 0 s (ad-manager unit), 5 s (plain), 10 s (ad-manager)... A failed
// interstitial load is not retried: that source stays empty until the app
// starts again. The retry delays and the sound's return count game time; the
// wait for a video to load counts real time, so it also ends while the game is
// paused.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"

class AdmobManager : public engine::Component {
    VONDREL_CLASS(AdmobManager)

public:
    using Callback = std::function<void()>;

    /// The ads manager; on first use creates the object "AdmobManager" with the
    /// component and marks it to survive scene loads.
    static AdmobManager* GetSharedInstance();

    /// Shows an interstitial, the ad-manager one first, and runs callback when it
    /// closes; with none loaded runs callback at once and leaves the sound alone.
    void ShowInterstitial(Callback callback);
    /// Shows the rewarded video, waiting up to 5 s (real time) for it to load.
    /// onComplete runs when the viewer earns the reward, onClose when the video
    /// closes; onFailed runs when no video could be shown, and then neither other.
    void ShowAd(Callback onComplete, Callback onClose, Callback onFailed);
    /// Silences (false) or restores (true) the music and, unless the player muted
    /// them, the sound effects. Muted music and muted effects stay muted.
    void SetOnOffSound(bool isOn);

    ~AdmobManager() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void DetachFromSdk();

public:
    platform::RewardBasedVideoAd* _rewardBasedVideo = nullptr;
    std::shared_ptr<platform::InterstitialAd> _interstitial;  // plain source
    std::shared_ptr<platform::InterstitialAd> amInterstitial;
    platform::AdRequest _interstitialRequest;  // built once, reused for every interstitial
    std::string _appId;
    std::string _placementId;
    std::string amPlacementId;
    std::string amInterstitialPlacementId;
    std::string interstitialPlacementId;
    Callback _onComplete;
    Callback _onClose;
    /// Seconds before the next rewarded-video retry.
    float _loadDelay = 0.1f;
    /// Which source the next rewarded-video retry uses: set means the plain one.
    bool isAdManagerFailed = false;
    Callback onInterstitialClosed;

    /// Real-time checks of ShowAd's wait, 0.1 s apart (5 s in all).
    static constexpr int kShowAdChecks = 50;

private:
    enum class Source { AdManager, Plain };

    void RequestRewardBasedVideo(const std::string& placementId);
    void RequestInterstitialAd();
    void RequestAdManagerInsterstitialAd();
    /// Replaces one source's interstitial with a new one for unit and loads it.
    void ReplaceInterstitial(Source source, const std::string& unit);
    engine::Routine DelayRequestRewardedAds(std::string placementId, float delay);
    engine::Routine DelayOnSound();
    engine::Routine WaitAndShowAd(Callback onComplete, Callback onClose, Callback onFailed);

    // rewarded-video events
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const platform::RewardBasedVideoAd::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    // interstitial events, each acting on its own source
    void HandleOnAdLoaded(Source source);
    void HandleOnAdFailedToLoad(Source source, const std::string& message);
    void HandleOnAdOpened(Source source);
    void HandleOnAdClosed(Source source);
    void HandleOnAdLeavingApplication(Source source);

    static inline AdmobManager* _instance = nullptr;
    std::vector<std::function<void()>> detachRewardedHandlers_;
};
