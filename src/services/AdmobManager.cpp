/*
 * Keeps one rewarded video and two interstitials loaded ahead of need and shows them on request.
 * Awake connects the handlers and starts the first loads; after that the SDK's events drive the
 * work, and an advert that closes causes its own replacement to be loaded. Callers' callbacks are
 * stored while an advert is shown and run from those events. The game's sound is turned off for
 * each advert and comes back shortly after it closes.
 */
#include "services/AdmobManager.h"

#include <utility>

#include "app/AudioManager.h"
#include "app/LocalizationParsingManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "platform/ads/MobileAds.h"
#include "services/AdmobIds.h"

using engine::Debug;

VONDREL_REGISTER(AdmobManager) {
    cls.Field("_appId", &AdmobManager::_appId);
    cls.Field("_placementId", &AdmobManager::_placementId);
    cls.Field("amPlacementId", &AdmobManager::amPlacementId);
    cls.Field("amInterstitialPlacementId", &AdmobManager::amInterstitialPlacementId);
    cls.Field("interstitialPlacementId", &AdmobManager::interstitialPlacementId);
    cls.Field("_loadDelay", &AdmobManager::_loadDelay);
    cls.Field("isAdManagerFailed", &AdmobManager::isAdManagerFailed);
}

// Creates the manager on first use and keeps its object across scene loads, so stored callbacks
// and loaded adverts survive a change of scene.
AdmobManager* AdmobManager::GetSharedInstance() {
    if (_instance == nullptr) {
        engine::GameObject* object = engine::GameObject::Create("AdmobManager");
        _instance = object->AddComponent<AdmobManager>();
        engine::GameObject::DontDestroyOnLoad(object);
    }
    return _instance;
}

AdmobManager::~AdmobManager() {
    // also when the world is cleared without OnDestroy: the SDK must not keep
    // handlers that point at a freed manager
    DetachFromSdk();
    if (_instance == this) {
        _instance = nullptr;  // also when it never woke (its object was never active)
    }
}

namespace {

// attaches a handler and returns what detaches it again
template <class Event, class Handler>
std::function<void()> Attach(Event& event, Handler handler) {
    const std::uint64_t id = event.Add(std::move(handler));
    // The returned function refers to the event itself and copies just the id, so the event must
    // live at least until it is called.
    return [&event, id] { event.Remove(id); };
}

}  // namespace

void AdmobManager::Awake() {
    const AdmobIds ids = AdmobIds::ForPlatform(engine::Application::platform());
    _appId = ids.appId;
    _placementId = ids.placementId;
    amPlacementId = ids.amPlacementId;
    interstitialPlacementId = ids.interstitialPlacementId;
    amInterstitialPlacementId = ids.amInterstitialPlacementId;

    // The SDK is initialised before any advert object is used or any load is asked for.
    platform::MobileAds::Initialize(_appId);
    if (platform::MobileAds* service = platform::MobileAds::Instance()) {
        // the advert overlay speaks the player's language
        service->SetTextLookup([](const std::string& key) {
            const LocalizationParsingManager* texts = LocalizationParsingManager::Instance();
            const auto text = texts != nullptr ? texts->LocalizationText(key) : std::nullopt;
            // With no localisation manager or no text for the key, the overlay shows the key
            // itself.
            return text.value_or(key);
        });
    }

    _rewardBasedVideo = &platform::RewardBasedVideoAd::Instance();
    platform::RewardBasedVideoAd& video = *_rewardBasedVideo;
    // Attached before the first load below, so its result cannot arrive unheard. The detachers are
    // kept because the video is shared through the SDK and outlives this manager's interest in it.
    detachRewardedHandlers_ = {
        Attach(video.OnAdLoaded, [this] { HandleRewardBasedVideoLoaded(); }),
        Attach(video.OnAdFailedToLoad,
               [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); }),
        Attach(video.OnAdOpening, [this] { HandleRewardBasedVideoOpened(); }),
        Attach(video.OnAdStarted, [this] { HandleRewardBasedVideoStarted(); }),
        Attach(video.OnAdRewarded,
               [this](const platform::RewardBasedVideoAd::Reward& reward) {
                   HandleRewardBasedVideoRewarded(reward);
               }),
        Attach(video.OnAdClosed, [this] { HandleRewardBasedVideoClosed(); }),
        Attach(video.OnAdLeavingApplication, [this] { HandleRewardBasedVideoLeftApplication(); }),
    };
    RequestRewardBasedVideo(amPlacementId);

    // Both interstitial sources and all their later reloads use this one request, so it must exist
    // before the two calls that follow.
    _interstitialRequest = platform::AdRequest::Builder().Build();
    RequestAdManagerInsterstitialAd();
    RequestInterstitialAd();
}

void AdmobManager::OnDestroy() {
    DetachFromSdk();
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Runs from OnDestroy and again from the destructor. Clearing the list and resetting both slots
// makes the second run do nothing.
void AdmobManager::DetachFromSdk() {
    for (const auto& detach : detachRewardedHandlers_) {
        detach();
    }
    detachRewardedHandlers_.clear();
    for (auto* interstitial : {&amInterstitial, &_interstitial}) {
        if (*interstitial) {
            (*interstitial)->Destroy();
            interstitial->reset();
        }
    }
}

void AdmobManager::RequestRewardBasedVideo(const std::string& placementId) {
    _rewardBasedVideo->LoadAd(platform::AdRequest::Builder().Build(), placementId);
}

void AdmobManager::RequestInterstitialAd() {
    ReplaceInterstitial(Source::Plain, interstitialPlacementId);
}

void AdmobManager::RequestAdManagerInsterstitialAd() {
    ReplaceInterstitial(Source::AdManager, amInterstitialPlacementId);
}

// Fills one source's slot with a fresh interstitial. slot is a reference to the member, so
// assigning to it changes the manager and leaves the other source's advert as it was.
void AdmobManager::ReplaceInterstitial(Source source, const std::string& unit) {
    std::shared_ptr<platform::InterstitialAd>& slot =
        source == Source::AdManager ? amInterstitial : _interstitial;
    if (slot) {
        slot->Destroy();
    }
    slot = platform::InterstitialAd::Create(unit);
    platform::InterstitialAd& ad = *slot;
    // Each handler carries its source, which is how HandleOnAdClosed later knows which slot to
    // refill. They are added before LoadAd so that no result is missed.
    ad.OnAdLoaded.Add([this, source] { HandleOnAdLoaded(source); });
    ad.OnAdFailedToLoad.Add(
        [this, source](const std::string& message) { HandleOnAdFailedToLoad(source, message); });
    ad.OnAdOpening.Add([this, source] { HandleOnAdOpened(source); });
    ad.OnAdClosed.Add([this, source] { HandleOnAdClosed(source); });
    ad.OnAdLeavingApplication.Add([this, source] { HandleOnAdLeavingApplication(source); });
    ad.LoadAd(_interstitialRequest);
}

// Prefers the ad-manager advert and falls back to the plain one. If neither is loaded the callback
// runs at once, with the sound untouched, so a caller can continue from its callback in either
// case.
void AdmobManager::ShowInterstitial(Callback callback) {
    if (amInterstitial && amInterstitial->IsLoaded()) {
        SetOnOffSound(false);
        amInterstitial->Show();
    } else if (_interstitial && _interstitial->IsLoaded()) {
        SetOnOffSound(false);
        _interstitial->Show();
    } else {
        if (callback) {
            callback();
        }
        return;
    }
    onInterstitialClosed = std::move(callback);
}

void AdmobManager::ShowAd(Callback onComplete, Callback onClose, Callback onFailed) {
    StartCoroutine(WaitAndShowAd(std::move(onComplete), std::move(onClose), std::move(onFailed)));
}

// The callbacks are taken by value, so they live in the coroutine while it waits and the caller
// need not keep them.
engine::Routine AdmobManager::WaitAndShowAd(Callback onComplete, Callback onClose,
                                            Callback onFailed) {
    // real time: the shield offer asks while the ride is paused
    for (int checks = 0; !_rewardBasedVideo->IsLoaded() && checks < kShowAdChecks; ++checks) {
        co_await engine::WaitForSecondsRealtime{0.1f};
    }
    // Asked again because the loop also ends when the checks run out.
    if (_rewardBasedVideo->IsLoaded()) {
        // Stored only once a video is certain to be shown, so a request that fails leaves the
        // earlier callbacks in place.
        _onComplete = std::move(onComplete);
        _onClose = std::move(onClose);
        _rewardBasedVideo->Show();
        SetOnOffSound(false);
    } else if (onFailed) {
        onFailed();
    }
}

void AdmobManager::SetOnOffSound(bool isOn) {
    const float volume = isOn ? 1.0f : 0.0f;
    AudioManager* audio = AudioManager::GetSharedInstance();
    audio->SetBgmVolume(volume);
    // While effects are muted the listener's volume is left alone, so the end of an advert does
    // not undo the mute.
    if (!audio->IsSfxMute()) {
        audio->SetListenerVolume(volume);
    }
}

engine::Routine AdmobManager::DelayOnSound() {
    // This wait follows the time scale, so it passes only while the clock runs. The shield offer's
    // close callback sets the scale to 1 before this is started.
    co_await engine::WaitForSeconds{0.1f};
    SetOnOffSound(true);
}

// The unit is taken by value because the failure handler's local string is gone by the time the
// delay ends.
engine::Routine AdmobManager::DelayRequestRewardedAds(std::string placementId, float delay) {
    co_await engine::WaitForSeconds{delay};
    RequestRewardBasedVideo(placementId);
}

void AdmobManager::HandleRewardBasedVideoLoaded() {
    Debug::Log(std::string("Rewarded Ad Loaded : ") + (isAdManagerFailed ? "False" : "True"));
}

// Asks again after a delay and flips the flag to choose the unit. Starting from false, the first
// failure asks for the ad-manager unit again, the second for the plain unit, the third for the
// ad-manager unit, and so on.
void AdmobManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    std::string unit;
    if (isAdManagerFailed) {
        unit = _placementId;
        isAdManagerFailed = false;
    } else {
        unit = amPlacementId;
        isAdManagerFailed = true;
    }
    StartCoroutine(DelayRequestRewardedAds(unit, _loadDelay));
    // Added after the delay was passed on, so it affects the next failure: counting from 0, the
    // waits are 0, 5 and 10 seconds. A successful load does not reset it; closing a video does.
    _loadDelay += 5.0f;
}

void AdmobManager::HandleRewardBasedVideoOpened() {}
void AdmobManager::HandleRewardBasedVideoStarted() {}
void AdmobManager::HandleRewardBasedVideoLeftApplication() {}

void AdmobManager::HandleRewardBasedVideoRewarded(
    const platform::RewardBasedVideoAd::Reward& /*reward*/) {
    if (_onComplete) {
        _onComplete();  // stays stored until the next video is shown
    }
}

void AdmobManager::HandleRewardBasedVideoClosed() {
    // Emptied before the call, so that a callback which leads to another video can store a new one
    // without it being wiped afterwards.
    if (Callback onClose = std::exchange(_onClose, nullptr)) {
        onClose();
    }
    // A video that was shown ends the run of failures: the next load starts at once, from the
    // ad-manager unit, with no delay built up.
    _loadDelay = 0.0f;
    isAdManagerFailed = false;
    RequestRewardBasedVideo(amPlacementId);
    StartCoroutine(DelayOnSound());
}

void AdmobManager::HandleOnAdLoaded(Source /*source*/) {
    Debug::Log("HandleAdLoaded event received");
}

void AdmobManager::HandleOnAdFailedToLoad(Source /*source*/, const std::string& message) {
    // no retry: this source stays empty until the app starts again
    Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobManager::HandleOnAdOpened(Source /*source*/) {
    Debug::Log("HandleAdOpened event received");
}

// Lets the caller continue first, then schedules the sound and reloads just the source that was
// shown; the other slot may still hold a loaded advert.
void AdmobManager::HandleOnAdClosed(Source source) {
    if (onInterstitialClosed) {
        onInterstitialClosed();  // stays stored until the next interstitial is shown
    }
    StartCoroutine(DelayOnSound());
    if (source == Source::AdManager) {
        RequestAdManagerInsterstitialAd();
    } else {
        RequestInterstitialAd();
    }
}

void AdmobManager::HandleOnAdLeavingApplication(Source /*source*/) {
    Debug::Log("HandleAdLeavingApplication event received");
}
