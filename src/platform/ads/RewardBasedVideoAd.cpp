#include "platform/ads/RewardBasedVideoAd.h"

#include <memory>

#include "engine/core/Runtime.h"

namespace platform {
namespace {

// one video per run: its listeners are the run's components and go with it
struct VideoSlot {
    static constexpr int kRuntimeRank = 50;
    static constexpr const char* kRuntimeName = "rewarded video";
    std::shared_ptr<RewardBasedVideoAd> ad;
};

}  // namespace

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    // held by a shared pointer like every advert, so events can hold it too
    VideoSlot& slot = engine::Runtime::Part<VideoSlot>();
    if (!slot.ad) {
        slot.ad.reset(new RewardBasedVideoAd());
    }
    return *slot.ad;
}

void RewardBasedVideoAd::LoadAd(const AdRequest& /*request*/, const std::string& adUnitId) {
    StartLoad(adUnitId);
}

void RewardBasedVideoAd::Show() {
    // The result is dropped: a refused show leaves a log line and raises no event.
    StartShow();
}

void RewardBasedVideoAd::Dispatch(Event event, const std::string& message) {
    switch (event) {
        case Event::Loaded:
            OnAdLoaded.Invoke();
            break;
        case Event::FailedToLoad:
            OnAdFailedToLoad.Invoke(message);
            break;
        case Event::Opening:
            OnAdOpening.Invoke();
            break;
        case Event::Started:
            OnAdStarted.Invoke();
            break;
        case Event::Rewarded:
            // The reward is the same for every unit: type "Reward", amount 1.
            OnAdRewarded.Invoke(Reward{"Reward", 1.0});
            break;
        case Event::Closed:
            OnAdClosed.Invoke();
            break;
        case Event::LeavingApplication:
            OnAdLeavingApplication.Invoke();
            break;
    }
}

}  // namespace platform
